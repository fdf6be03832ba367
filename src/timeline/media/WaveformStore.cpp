/*
 * Decodes each asset's sound once in the background and keeps its normalised peaks. The first
 * lookup marks the asset as loading and starts a worker; the result is posted back to store(),
 * which keeps it and calls onReady, and later lookups answer from memory. The loading mark both
 * prevents a second decode and decides whether a result is still wanted.
 */
#include "timeline/media/WaveformStore.h"

#include "model/Try.h"
#include "platform/av/reading/AudioRangeReader.h"
#include "render/media/AssetStore.h"
#include "timeline/media/PeakBins.h"

#include <QThread>

#include <algorithm>

namespace {

// The rate a sound track is binned at when its stream does not say.
constexpr int kUnknownRate = 44100;
// A sound track of unknown length is read to its end.
const av::MediaTime kWholeTrack(100LL * 365 * 24 * 3600, 1);

av::MediaTime trackLength(const av::Asset &asset, const av::AssetTrack &track)
{
    // The longer of the two durations is taken, so a track that reports too short a length is not
    // cut off.
    const av::MediaTime length = std::max(track.duration, asset.duration());
    return length > av::MediaTime() ? length : kWholeTrack;
}

} // namespace

WaveformStore::WaveformStore(AssetStore &store)
    : m_store(store)
{
    // Decoding a whole sound is long work, so it gives way to threads of normal priority.
    m_pool.setThreadPriority(QThread::LowPriority);
}

WaveformStore::~WaveformStore()
{
    // Set before the wait, so a worker in its read loop stops at the next block instead of
    // decoding to the end.
    m_cancelled->store(true);
    m_pool.clear();
    m_pool.waitForDone();
}

std::optional<QList<float>> WaveformStore::peaks(const QUuid &assetID)
{
    // An empty list counts as an answer too: it is what a failed decode leaves, so that sound is
    // not tried again while the entry is kept.
    if (auto found = m_peaks.constFind(assetID); found != m_peaks.cend())
        return *found;
    if (m_loading.contains(assetID))
        return std::nullopt;
    const LoadedAsset *loaded = m_store.find(assetID);
    if (!loaded || !loaded->audioTrack || !loaded->avAsset)
        return std::nullopt;
    m_loading.insert(assetID);
    m_pool.start([this, assetID, asset = loaded->avAsset, track = loaded->audioTrack,
                  cancelled = m_cancelled] {
        Result<QList<float>> peaks = loadPeaks(*asset, track, *cancelled);
        if (cancelled->load())
            return;
        QMetaObject::invokeMethod(&m_receiver,
                                  [this, assetID, peaks = peaks ? peaks.value() : QList<float>()]() mutable {
                                      store(assetID, std::move(peaks));
                                  });
    });
    return std::nullopt;
}

qsizetype WaveformStore::bytes() const
{
    qsizetype total = 0;
    for (const QList<float> &peaks : m_peaks)
        total += peaks.size() * qsizetype(sizeof(float));
    return total;
}

void WaveformStore::keepAssets(const IDSet &assets)
{
    m_peaks.removeIf([&assets](IDHash<QList<float>>::iterator it) { return !assets.contains(it.key()); });
    m_loading.removeIf([&assets](const IDKey &id) { return !assets.contains(id); });
}

void WaveformStore::store(const QUuid &assetID, QList<float> peaks)
{
    // A decode of an asset let go meanwhile (keepAssets) keeps nothing.
    if (!m_loading.remove(assetID))
        return;
    // Inserted before onReady, so a lookup made from the callback finds the peaks.
    m_peaks.insert(assetID, std::move(peaks));
    if (onReady)
        onReady();
}

Result<QList<float>> WaveformStore::loadPeaks(const av::Asset &asset,
                                              const std::optional<av::AssetTrack> &track,
                                              const std::atomic<bool> &cancelled)
{
    if (!track)
        return QList<float>();
    const int rate = track->sampleRate > 0 ? track->sampleRate : kUnknownRate;
    // One channel of 16-bit samples is what the binner reads, and sharing its rate keeps bins at
    // 20 ms: at 44100 Hz, 882 samples.
    TRY_LET(const std::unique_ptr<av::AudioRangeReader> reader,
            av::AudioRangeReader::open(asset, *track, av::MediaTime(), trackLength(asset, *track),
                                       av::AudioFormat {rate, 1, AV_SAMPLE_FMT_S16}));
    PeakBinner binner(rate);
    for (;;) {
        if (cancelled.load())
            return Error {QStringLiteral("Cancelled.")};
        TRY_LET(const av::Frame block, reader->next());
        // An empty frame marks the end of the range.
        if (!block)
            break;
        binner.add(reinterpret_cast<const qint16 *>(block->data[0]), block->nb_samples);
    }
    // The gain depends on the loudest peak of the whole sound, so no peaks can be given out before
    // the last block is binned.
    return normalisedPeaks(binner.finish());
}
