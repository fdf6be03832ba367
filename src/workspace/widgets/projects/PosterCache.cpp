/*
 * Keeps one slot per file path and answers each request from it at once, whatever state the slot
 * is in. A slot that is new, or whose key or size differs, goes through request(), which runs
 * decode() and then framed() on the pool and stores the result back on the cache's thread before
 * ready() is emitted. The slots are touched on that thread alone, so they need no lock; a ticket
 * per request tells a current result from an outdated one.
 */
#include "workspace/widgets/projects/PosterCache.h"
#include "kit/Palette.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QtConcurrent>

#include <algorithm>

PosterCache::PosterCache(QObject *parent)
    : QObject(parent)
{
    m_pool.setMaxThreadCount(decodeThreads());
}

int PosterCache::decodeThreads()
{
    // Half the cores: a screenful decodes in a few frames, and the main thread and the rest of the
    // editor keep theirs while a fast scroll queues many.
    return std::max(1, QThread::idealThreadCount() / 2);
}

PosterCache::Poster PosterCache::poster(const QString &path, const QString &key, QSize pixels,
                                        double cornerRadius)
{
    auto found = m_posters.find(path);
    if (found == m_posters.end())
        found = m_posters.insert(path, Slot {});
    Slot &slot = *found;
    // Tickets are counted from 1, so 0 marks a slot just inserted that has never been requested.
    if (slot.ticket == 0 || slot.key != key || slot.pixels != pixels) {
        slot.key = key;
        slot.pixels = pixels;
        slot.cornerRadius = cornerRadius;
        request(path, slot);
    }
    return slot.poster;
}

std::optional<PosterCache::Poster> PosterCache::kept(const QString &path) const
{
    const auto found = m_posters.constFind(path);
    if (found == m_posters.constEnd())
        return std::nullopt;
    return found->poster;
}

void PosterCache::keepOnly(const QSet<QString> &paths)
{
    m_posters.removeIf([&paths](const auto &item) { return !paths.contains(item.key()); });
}

void PosterCache::request(const QString &path, Slot &slot)
{
    // The new number makes the result of any decode still running for this path stale.
    slot.ticket = ++m_tickets;
    slot.poster = Poster {};
    // The worker gets copies, since the slot may be removed or moved within the hash while it
    // runs.
    QtConcurrent::run(&m_pool, [path, pixels = slot.pixels, radius = slot.cornerRadius] {
        const QImage picture = decode(path, pixels);
        return picture.isNull() ? picture : framed(picture, pixels, radius);
    }).then(this, [this, path, ticket = slot.ticket](const QImage &image) {
        const auto found = m_posters.find(path);
        // Gone from the screen, or asked for again at another size since.
        if (found == m_posters.end() || found->ticket != ticket)
            return;
        found->poster = image.isNull() ? Poster {State::failed, {}} : Poster {State::ready, image};
        emit ready(path);
    });
}

QImage PosterCache::decode(const QString &path, QSize pixels)
{
    QImageReader reader(path);
    const QSize whole = reader.size();
    if (!whole.isValid() || whole.isEmpty() || pixels.isEmpty())
        return {};
    // Never enlarged: 4000x3000 for a 264x469 box is read at 264x198, while 100x100 stays as it
    // is.
    QSize fitted = whole.scaled(pixels, Qt::KeepAspectRatio).boundedTo(whole);
    // A very flat picture can round to nothing: 4000x10 in that box gives 264x0, raised here to
    // 264x1.
    fitted = fitted.expandedTo(QSize(1, 1));
    reader.setScaledSize(fitted);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Handlers that cannot scale while reading return the whole picture.
    if (image.size() != fitted)
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage PosterCache::framed(const QImage &picture, QSize pixels, double cornerRadius)
{
    QImage box(pixels, QImage::Format_ARGB32_Premultiplied);
    box.fill(Qt::transparent);
    QPainter painter(&box);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(box.rect()), cornerRadius, cornerRadius);
    // Set before anything is drawn, so the fill and the picture are both cut to the rounded
    // corners.
    painter.setClipPath(shape);
    painter.fillRect(box.rect(), kit::colour(kit::Colour::shadow));
    // Small pictures are enlarged here: 100x100 in a 264x469 box is drawn at 264x264, 102.5 from
    // the top.
    const QSizeF shown = QSizeF(picture.size()).scaled(QSizeF(pixels), Qt::KeepAspectRatio);
    const QPointF corner((pixels.width() - shown.width()) / 2, (pixels.height() - shown.height()) / 2);
    painter.drawImage(QRectF(corner, shown), picture);
    return box;
}
