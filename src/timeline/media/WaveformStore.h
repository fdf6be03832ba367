#pragma once

// The level peaks of each asset's sound, 20 ms a value, from which the timeline and the range
// sheet draw waveforms. A lookup answers at once from memory, or returns nothing and starts
// decoding the asset's whole sound track on a worker; the peaks are then kept for good and
// `onReady` is called.
//
// Invariants: an asset is absent, loading, or finished until the project using it closes
// (keepAssets), also when its sound failed to decode (an empty array, never retried). An asset that
// is not loaded, or has no sound, starts nothing and is asked about again at the next lookup. The
// peaks take 200 bytes a second of sound, kept for the open project's media only.
//
// Decoding: the first sound track, as mono signed 16-bit at the track's own rate. Channels are
// mixed down by libswresample's default matrix, scaled so that no sum can clip: stereo becomes the
// mean of its two channels.
//
// Threads: lookups, results and `onReady` on the main thread; decoding on the store's own pool of
// low-priority workers, one asset a worker, as many at once as the pool has threads. Destroying the
// store cancels the decodes under way and waits for their workers, which stop within one block of
// sound; no result arrives after that.

#include "model/Result.h"
#include "model/json/IDKey.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <QUuid>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class AssetStore;

namespace av {
class Asset;
struct AssetTrack;
} // namespace av

class WaveformStore
{
public:
    explicit WaveformStore(AssetStore &store);
    WaveformStore(const WaveformStore &) = delete;
    WaveformStore &operator=(const WaveformStore &) = delete;
    ~WaveformStore();

    // The asset's peaks (empty when its sound failed to decode), or nothing while they are not
    // ready, having started their decoding when it can start.
    std::optional<QList<float>> peaks(const QUuid &assetID);

    // Forgets the peaks of the assets not in `assets`, and the decodes of theirs under way.
    void keepAssets(const IDSet &assets);

    // Decodes `track` of `asset` whole and returns its normalised peaks; an asset without sound
    // gives none. Blocks; stops with an error once `cancelled` is set.
    static Result<QList<float>> loadPeaks(const av::Asset &asset, const std::optional<av::AssetTrack> &track,
                                          const std::atomic<bool> &cancelled);

    // Called on the main thread each time an asset's peaks are stored.
    std::function<void()> onReady;

    AssetStore &assets() const { return m_store; }
    const IDSet &loading() const { return m_loading; }
    // The bytes of the peaks kept.
    qsizetype bytes() const;

private:
    void store(const QUuid &assetID, QList<float> peaks);

    AssetStore &m_store;
    IDHash<QList<float>> m_peaks;
    IDSet m_loading;
    // Results come back through queued calls on this object, dropped once it is gone.
    QObject m_receiver;
    std::shared_ptr<std::atomic<bool>> m_cancelled = std::make_shared<std::atomic<bool>>(false);
    QThreadPool m_pool;
};
