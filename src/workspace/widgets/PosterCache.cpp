/*
 * Hands out posters at once in whatever state they are in and decodes them on a private thread
 * pool. A first request, or one with another key or size, starts a decode; its result comes back
 * to the cache's own thread, is stored, and is announced by ready(path). Tickets tie each result
 * to the request that began it, so late results for dropped or renewed slots are discarded.
 */
#include "PosterCache.h"

#include <QImageReader>
#include <QtConcurrent>

#include <algorithm>

PosterCache::PosterCache(QObject *parent)
    : QObject(parent)
{
    // Leave a core to the main thread and the other work of the editor.
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
}

PosterCache::Poster PosterCache::poster(const QString &path, const QString &key, QSize pixels)
{
    auto found = m_posters.find(path);
    if (found == m_posters.end())
        found = m_posters.insert(path, Slot {});
    Slot &slot = *found;
    // Ticket 0 marks a slot that has not been requested yet. A repeated call with the same key and
    // size starts nothing, even after a failure, so a paint routine can call this freely.
    if (slot.ticket == 0 || slot.key != key || slot.pixels != pixels) {
        slot.key = key;
        slot.pixels = pixels;
        request(path, slot);
    }
    return slot.poster;
}

void PosterCache::keepOnly(const QSet<QString> &paths)
{
    // A decode already running is not stopped; its result finds no slot, or one with a newer
    // ticket, and is dropped.
    m_posters.removeIf([&paths](const auto &item) { return !paths.contains(item.key()); });
}

void PosterCache::request(const QString &path, Slot &slot)
{
    slot.ticket = ++m_tickets;
    slot.poster = Poster {};
    // The continuation has `this` as its context, so it runs on the cache's thread and m_posters
    // needs no lock. It captures path and ticket by value and looks the slot up again, since a
    // reference into the hash may not survive later changes.
    QtConcurrent::run(&m_pool, &PosterCache::decode, path, slot.pixels)
        .then(this, [this, path, ticket = slot.ticket](const QImage &image) {
            const auto found = m_posters.find(path);
            // Gone from the screen, or asked for again at another size since.
            if (found == m_posters.end() || found->ticket != ticket)
                return;
            // A null image is the sign of failure from decode(). The signal goes out in both
            // cases, so listeners have to read the state.
            found->poster = image.isNull() ? Poster {State::failed, {}} : Poster {State::ready, image};
            emit ready(path);
        });
}

// Runs on a pool thread, so it works only on its arguments and returns a QImage, not a QPixmap.
QImage PosterCache::decode(const QString &path, QSize pixels)
{
    QImageReader reader(path);
    const QSize whole = reader.size();
    if (!whole.isValid() || whole.isEmpty() || pixels.isEmpty())
        return {};
    // Fits without enlarging: 1080 × 1920 in 270 × 480 gives 270 × 480, while 100 × 100 in the
    // same box stays 100 × 100. Very flat pictures can round to nothing: 4000 × 2 in 200 × 200
    // gives 200 × 0, which the next step raises to 200 × 1.
    QSize fitted = whole.scaled(pixels, Qt::KeepAspectRatio).boundedTo(whole);
    fitted = fitted.expandedTo(QSize(1, 1));
    reader.setScaledSize(fitted);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Handlers that cannot scale while reading return the whole picture.
    if (image.size() != fitted)
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The premultiplied format is the one QPainter blends fastest, and converting here keeps that
    // cost off the painting thread.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
