#pragma once

// Poster frames of the project's media in quarter-second buckets, for the timeline's clip tiles,
// the range sheet's frame strip and the clip inspector's poster. A lookup answers at once from
// memory, or returns nothing and queues the bucket (a look at what is kept queues nothing); 12 ms
// later one drain hands each asset's queued buckets, in ascending order, to a generation run, and
// listeners are told as frames arrive.
//
// Invariants
// - A key is queued at most once and stays in `requested` while its frame is kept, so a frame that
//   failed is not asked for again. A key of an asset that is not loaded (at the lookup, or when its
//   run starts) is not kept in `requested`: a later lookup asks again, as it does for a frame that
//   was let go.
// - Memory is bounded: the frames that only the cache holds take at most `memoryBound` bytes, the
//   least recently used going first. A frame a view still holds (the tiles of the rows on screen,
//   an open range sheet) is kept, since letting it go would free nothing and ask for it again.
//   The frames of assets a closed project used go with it (keepAssets).
// - At most one run per asset is under way; buckets asked for meanwhile wait in `pending` and start
//   the next run when it ends. A photo answers with its still image and never runs.
// - Listeners are called at a run's first frame, then at most every 0.05 s, and once more at its end
//   when it stored anything; a run whose frames all fail calls nobody.
//
// Threads: everything here, listeners included, on the main thread. A run reads its frames on a
// worker of the cache's pool (PosterRun.h) and hands each back as a queued call; runs of different
// assets share the pool, as many at once as it has threads. Destroying the cache cancels the runs
// under way and waits for their workers, which stop within one frame; no frame arrives after that.

#include "model/json/IDKey.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <QTimer>
#include <QUuid>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class AssetStore;

class ThumbnailCache
{
public:
    struct Key
    {
        QUuid asset;
        qint64 bucket = 0;

        bool operator==(const Key &) const = default;
    };

    // Seconds on a steady clock, for the listeners' throttle; tests give their own.
    using Clock = std::function<double()>;

    static constexpr int drainDelayMs = 12;
    static constexpr double notifyInterval = 0.05;
    static constexpr qsizetype defaultMemoryBound = qsizetype(256) << 20;

    explicit ThumbnailCache(AssetStore &store, Clock clock = {}, qsizetype memoryBound = defaultMemoryBound);
    ThumbnailCache(const ThumbnailCache &) = delete;
    ThumbnailCache &operator=(const ThumbnailCache &) = delete;
    ~ThumbnailCache();

    // The bucket of a time: time × 4 to the nearest integer, halves away from zero. Nothing for a
    // time that is not finite or too large for a bucket.
    static std::optional<qint64> bucketOf(double time);

    // The frame for the bucket of `time`, or nothing (and the frame is queued).
    std::optional<QImage> image(const QUuid &assetID, double time);
    // The frame for the bucket of `time` when it is kept (a photo's still always is), or nothing;
    // never queues it.
    std::optional<QImage> kept(const QUuid &assetID, double time);
    // Forgets every frame, queued bucket and request of the assets not in `assets`; frames of
    // theirs still on the way are let go as they arrive.
    void keepAssets(const IDSet &assets);
    // Calls every listener once.
    void notifyListeners();

    // Who is told about new frames, each under a key of its own.
    IDHash<std::function<void()>> listeners;

    AssetStore &assets() const { return m_store; }
    const QSet<Key> &requested() const { return m_requested; }
    const IDHash<QSet<qint64>> &pending() const { return m_pending; }
    const IDSet &active() const { return m_active; }
    // Frames are still on their way: a bucket queued, waiting for a run or in one.
    bool isBusy() const { return m_drainTimer.isActive() || !m_pending.isEmpty() || !m_active.isEmpty(); }
    // The bytes of every frame kept, those views hold included.
    qsizetype bytes() const { return m_bytes; }

private:
    struct Entry
    {
        QImage image;
        quint64 use = 0; // the higher, the more recently looked up or stored
    };
    struct Run
    {
        double lastNotify = 0;
        bool notified = false;
        bool stored = false;
    };

    void scheduleDrain();
    void drain();
    // Starts a run over the buckets in ascending order.
    void startGeneration(const QUuid &assetID, const QSet<qint64> &buckets);
    void receive(const QUuid &assetID, qint64 bucket, QImage image);
    void finish(const QUuid &assetID);
    void store(const Key &key, QImage image);
    void markUsed(const Key &key, Entry &entry);
    // Lets go of the least recently used frames that only the cache holds, down to the bound.
    void trim();

    AssetStore &m_store;
    Clock m_clock;
    qsizetype m_memoryBound;
    QHash<Key, Entry> m_images;
    // The keys of `m_images` by their entries' `use`, least recent first.
    QMap<quint64, Key> m_byUse;
    quint64 m_lastUse = 0;
    qsizetype m_bytes = 0;
    QSet<Key> m_requested;
    IDHash<QSet<qint64>> m_pending;
    IDSet m_active;
    IDHash<Run> m_runs;
    QTimer m_drainTimer;
    // Frames come back through queued calls on this object, dropped once it is gone.
    QObject m_receiver;
    std::shared_ptr<std::atomic<bool>> m_cancelled = std::make_shared<std::atomic<bool>>(false);
    QThreadPool m_pool;
};

size_t qHash(const ThumbnailCache::Key &key, size_t seed = 0);
