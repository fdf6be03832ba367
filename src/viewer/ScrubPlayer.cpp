/*
 * Reads single frames on a one-thread pool and hands them back through the event loop. seek()
 * queues a job that holds its own reference to the current Reader, so setFile() can replace the
 * reader while older seeks still use the old one. The Reader has no lock: once setFile() has
 * filled in the asset, only the pool's one thread touches it.
 */
#include "ScrubPlayer.h"

#include "platform/av/reading/PosterFrameReader.h"

#include <QFutureWatcher>
#include <QtConcurrent>

// One file's reader, opened on the worker at the first seek.
struct ScrubPlayer::Reader
{
    std::shared_ptr<const av::Asset> asset;
    std::unique_ptr<av::PosterFrameReader> frames;
    bool opened = false;

    QImage imageAt(double seconds)
    {
        if (!opened) {
            // Set before the attempt, so a file that fails to open is not tried again at the next
            // seek; frames stays null and the pictures empty.
            opened = true;
            const std::optional<av::AssetTrack> track = asset->firstTrack(av::TrackType::video);
            if (!track)
                return {};
            // No tolerance and no bound below the picture's own size: the exact frame, upright.
            av::PosterFrameReader::Options options;
            options.tolerance = av::MediaTime(0, av::MediaTime::defaultTimescale);
            options.bounds = QSize(16384, 16384);
            options.threads = 0;
            if (auto opened = av::PosterFrameReader::open(*asset, *track, options))
                frames = std::move(opened.value());
        }
        if (!frames)
            return {};
        Result<QImage> image = frames->imageAt(av::MediaTime::fromSeconds(seconds));
        return image ? image.value() : QImage();
    }
};

ScrubPlayer::ScrubPlayer(QObject *parent)
    : QObject(parent)
{
    m_worker.setMaxThreadCount(1);
}

ScrubPlayer::~ScrubPlayer()
{
    m_worker.waitForDone();
}

void ScrubPlayer::setFile(std::shared_ptr<const av::Asset> asset)
{
    m_reader = std::make_shared<Reader>();
    m_reader->asset = std::move(asset);
}

void ScrubPlayer::seek(double sourceTime, std::function<void()> done)
{
    // Without a file, done runs inside seek() itself, not later from the event loop.
    if (!m_reader) {
        m_picture = QImage();
        done();
        return;
    }
    auto *watcher = new QFutureWatcher<QImage>(this);
    // Connected before setFuture, so that a read that ends at once is not missed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, done] {
        watcher->deleteLater();
        m_picture = watcher->result();
        done();
    });
    watcher->setFuture(QtConcurrent::run(
        &m_worker, [reader = m_reader, sourceTime] { return reader->imageAt(sourceTime); }));
}
