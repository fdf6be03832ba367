#pragma once

// The posters of the project cards on screen. A card asks for its thumbnail when it paints; the
// file is decoded on a thread pool and framed there as the card shows it: the whole picture fitted
// on black in a box of the card's pixels with rounded corners, so that painting it is one copy
// without scaling or clipping. It comes back to the main thread, which then repaints. A poster is kept only
// while its card is on screen: keepOnly() drops the rest, and a decode that ends after its card left is
// thrown away.
//
// Failure: a file that is missing, empty, corrupt or too large to decode gives a failed poster,
// for which the card keeps its placeholder; it is not tried again while the card stays on screen.
//
// Threads: every member on the main thread; only the decoding runs elsewhere. Decodes still
// running when the cache goes are waited for by its pool and their results dropped.

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <optional>

class PosterCache : public QObject
{
    Q_OBJECT

public:
    explicit PosterCache(QObject *parent = nullptr);

    enum class State { pending, ready, failed };
    struct Poster
    {
        State state = State::pending;
        QImage image;
    };

    // The poster of the file framed in a box of `pixels` with corners of `cornerRadius` pixels,
    // starting its decode on the first ask. `key` tells versions of the same file apart (its
    // project's modification time).
    Poster poster(const QString &path, const QString &key, QSize pixels, double cornerRadius);
    // The poster kept for the file, without asking for one; none before the first ask or once dropped.
    std::optional<Poster> kept(const QString &path) const;
    // Drops every poster whose path is not among `paths`.
    void keepOnly(const QSet<QString> &paths);
    // Posters kept now, decoded or still decoding.
    qsizetype size() const { return m_posters.size(); }

    // How many posters decode at once.
    static int decodeThreads();
    // The file read at no more than `pixels`, whole, keeping its shape; a null image when it cannot
    // be read. On any thread.
    static QImage decode(const QString &path, QSize pixels);
    // The picture fitted whole on black in a box of `pixels` with rounded corners, transparent
    // outside them. On any thread.
    static QImage framed(const QImage &picture, QSize pixels, double cornerRadius);

signals:
    // A poster asked for has been decoded, or has failed.
    void ready(const QString &path);

private:
    struct Slot
    {
        QString key;
        QSize pixels;
        double cornerRadius = 0;
        quint64 ticket = 0;
        Poster poster;
    };

    void request(const QString &path, Slot &slot);

    QThreadPool m_pool;
    QHash<QString, Slot> m_posters;
    quint64 m_tickets = 0;
};
