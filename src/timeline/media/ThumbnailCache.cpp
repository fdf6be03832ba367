/*
 * Serves poster frames from memory and fills the gaps in the background. A missed lookup records
 * its bucket and arms a timer; the drain turns the waiting buckets into one run per asset on the
 * pool, and the worker posts each frame back to receive() and its end to finish(). The image
 * table, the use order and the byte total describe the same entries and must change together.
 * Requests outlive the pending sets, which are emptied as runs start.
 */
#include "timeline/media/ThumbnailCache.h"

#include "platform/process/SteadyClock.h"
#include "render/media/AssetStore.h"
#include "timeline/media/PosterRun.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>

namespace {

// Beyond this a time has no bucket: ten thousand years, far inside a bucket's 64 bits.
constexpr double kLongestTime = 1e12;

} // namespace

size_t qHash(const ThumbnailCache::Key &key, size_t seed)
{
    return qHashMulti(seed, key.asset, key.bucket);
}

ThumbnailCache::ThumbnailCache(AssetStore &store, Clock clock, qsizetype memoryBound)
    : m_store(store)
    , m_clock(clock ? std::move(clock) : Clock(steadySeconds))
    , m_memoryBound(memoryBound)
{
    m_drainTimer.setSingleShot(true);
    m_drainTimer.setTimerType(Qt::PreciseTimer);
    m_drainTimer.setInterval(drainDelayMs);
    QObject::connect(&m_drainTimer, &QTimer::timeout, &m_receiver, [this] { drain(); });
}

ThumbnailCache::~ThumbnailCache()
{
    // The flag comes first, so that running workers stop at their next check; clear() then drops
    // runs not yet started. The wait is needed because workers use this object and its receiver.
    m_cancelled->store(true);
    m_pool.clear();
    m_pool.waitForDone();
}

std::optional<qint64> ThumbnailCache::bucketOf(double time)
{
    if (!std::isfinite(time) || std::abs(time) > kLongestTime)
        return std::nullopt;
    // 1.1 s gives 4.4 and bucket 4; 1.125 s gives 4.5 and bucket 5. The range check has to precede
    // the cast, which is undefined for a value that does not fit.
    return qint64(std::round(time * 4));
}

std::optional<QImage> ThumbnailCache::image(const QUuid &assetID, double time)
{
    if (std::optional<QImage> found = kept(assetID, time))
        return found;
    const std::optional<qint64> bucket = bucketOf(time);
    if (!bucket || !m_store.find(assetID))
        return std::nullopt;
    const Key key {assetID, *bucket};
    if (m_requested.contains(key))
        return std::nullopt;
    // Stays after the drain takes the bucket from m_pending, which stops repeated lookups from
    // queueing it again while its run is under way.
    m_requested.insert(key);
    m_pending[assetID].insert(*bucket);
    scheduleDrain();
    return std::nullopt;
}

std::optional<QImage> ThumbnailCache::kept(const QUuid &assetID, double time)
{
    const std::optional<qint64> bucket = bucketOf(time);
    if (!bucket)
        return std::nullopt;
    const Key key {assetID, *bucket};
    if (auto found = m_images.find(key); found != m_images.end()) {
        markUsed(key, *found);
        return found->image;
    }
    const LoadedAsset *loaded = m_store.find(assetID);
    if (!loaded || !loaded->stillImage)
        return std::nullopt;
    // The copy shares its pixels with the store's image, so trim() does not count it as the
    // cache's own while the store holds it.
    store(key, *loaded->stillImage);
    return loaded->stillImage;
}

void ThumbnailCache::keepAssets(const IDSet &assets)
{
    const auto other = [&assets](const Key &key) { return !assets.contains(key.asset); };
    for (auto it = m_images.begin(); it != m_images.end();) {
        if (!other(it.key())) {
            ++it;
            continue;
        }
        m_bytes -= it->image.sizeInBytes();
        m_byUse.remove(it->use);
        it = m_images.erase(it);
    }
    m_requested.removeIf(other);
    m_pending.removeIf([&assets](IDHash<QSet<qint64>>::iterator it) { return !assets.contains(it.key()); });
    // Without its run record, frames still arriving are dropped by receive(). m_active is left
    // alone, since the worker may still be running; finish() clears it.
    m_runs.removeIf([&assets](IDHash<Run>::iterator it) { return !assets.contains(it.key()); });
    // Hash tables keep the room they grew to; a closed project's entries go with it.
    m_images.squeeze();
    m_requested.squeeze();
}

void ThumbnailCache::notifyListeners()
{
    // Called from a copy, so a listener may add or remove listeners while it runs.
    const auto called = listeners;
    for (const auto &listener : called)
        listener();
}

void ThumbnailCache::scheduleDrain()
{
    // A running timer is not restarted, so a steady stream of lookups cannot keep putting the
    // drain off.
    if (!m_drainTimer.isActive())
        m_drainTimer.start();
}

void ThumbnailCache::drain()
{
    // The keys are copied because the loop takes entries out of m_pending.
    const QList<IDKey> assets = m_pending.keys();
    for (const QUuid &assetID : assets) {
        // Buckets of an asset with a run under way stay put; finish() starts them.
        if (m_active.contains(assetID) || m_pending.value(assetID).isEmpty())
            continue;
        startGeneration(assetID, m_pending.take(assetID));
    }
}

void ThumbnailCache::startGeneration(const QUuid &assetID, const QSet<qint64> &buckets)
{
    const LoadedAsset *loaded = m_store.find(assetID);
    if (!loaded) {
        // Not kept as asked for: the asset may still load, and a later lookup asks again.
        for (qint64 bucket : buckets)
            m_requested.remove(Key {assetID, bucket});
        return;
    }
    m_active.insert(assetID);
    m_runs.insert(assetID, Run {});
    PosterRun run {loaded->avAsset, loaded->videoTrack, QList<qint64>(buckets.cbegin(), buckets.cend())};
    // A set has no order, and PosterRun needs its buckets ascending.
    std::sort(run.buckets.begin(), run.buckets.end());
    m_pool.start([this, assetID, run = std::move(run), cancelled = m_cancelled] {
        run.read(*cancelled, [this, assetID](qint64 bucket, QImage image) {
            // Moved along, so the cache's copy is the only one and counts as its own.
            QMetaObject::invokeMethod(&m_receiver,
                                      [this, assetID, bucket, image = std::move(image)]() mutable {
                                          receive(assetID, bucket, std::move(image));
                                      });
        });
        // Posted after the frames to the same receiver, so finish() runs once they have all been
        // received.
        if (!cancelled->load())
            QMetaObject::invokeMethod(&m_receiver, [this, assetID] { finish(assetID); });
    });
}

void ThumbnailCache::receive(const QUuid &assetID, qint64 bucket, QImage image)
{
    const auto found = m_runs.find(assetID);
    if (found == m_runs.end())
        return; // its asset was let go meanwhile
    store(Key {assetID, bucket}, std::move(image));
    Run &run = *found;
    run.stored = true;
    const double now = m_clock();
    // With frames at 0, 0.02 and 0.06 s, listeners are called for the first and the third.
    if (!run.notified || now - run.lastNotify > notifyInterval) {
        run.notified = true;
        run.lastNotify = now;
        notifyListeners();
    }
}

void ThumbnailCache::finish(const QUuid &assetID)
{
    m_active.remove(assetID);
    // Yields a default record with nothing stored when keepAssets() removed the run, so nobody is
    // notified.
    const Run run = m_runs.take(assetID);
    if (run.stored)
        notifyListeners();
    if (m_pending.value(assetID).isEmpty())
        return;
    startGeneration(assetID, m_pending.take(assetID));
}

void ThumbnailCache::store(const Key &key, QImage image)
{
    Entry &entry = m_images[key];
    // A new entry holds a null image of 0 bytes, so one subtraction serves both a first store and
    // a replacement.
    m_bytes += image.sizeInBytes() - entry.image.sizeInBytes();
    entry.image = std::move(image);
    markUsed(key, entry);
    trim();
}

void ThumbnailCache::markUsed(const Key &key, Entry &entry)
{
    // Uses count from 1, so for a new entry, whose use is 0, this removes nothing.
    m_byUse.remove(entry.use);
    entry.use = ++m_lastUse;
    m_byUse.insert(entry.use, key);
}

void ThumbnailCache::trim()
{
    // The total includes shared frames, so being within the bound here means the cache's own
    // frames are too, and the walk over every entry is avoided.
    if (m_bytes <= m_memoryBound)
        return;
    qsizetype ownBytes = 0;
    for (const Entry &entry : std::as_const(m_images)) {
        if (entry.image.isDetached())
            ownBytes += entry.image.sizeInBytes();
    }
    for (auto it = m_byUse.begin(); it != m_byUse.end() && ownBytes > m_memoryBound;) {
        const auto found = m_images.find(*it);
        if (!found->image.isDetached()) {
            ++it;
            continue;
        }
        ownBytes -= found->image.sizeInBytes();
        m_bytes -= found->image.sizeInBytes();
        // Forgetting the request lets a later lookup queue the frame again.
        m_requested.remove(*it);
        m_images.erase(found);
        it = m_byUse.erase(it);
    }
}
