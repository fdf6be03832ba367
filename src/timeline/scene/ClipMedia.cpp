#include "timeline/scene/ClipMedia.h"

#include "model/project/Levels.h"
#include "render/media/AssetStore.h"
#include "timeline/media/ThumbnailCache.h"
#include "timeline/media/WaveformStore.h"
#include "timeline/scene/ClipCover.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace timeline {

namespace {

constexpr double peaksPerSecond = 50;
constexpr double barPitch = 2;
constexpr double barWidth = 1.4;
constexpr double minimumBar = 1.5;
// Tile indices past this are beyond any source a double can place to the point.
constexpr double largestTileIndex = 1e12;

// The largest peak of the bins a bar covers: at least its first, none past the list's end.
float barPeak(const QList<float> &peaks, double first, double next)
{
    const double count = double(peaks.size());
    const double i0 = std::max(std::trunc(first), 0.0);
    if (!(i0 < count))
        return 0;
    const qsizetype end = qsizetype(std::min(count, std::max(i0 + 1, std::trunc(next))));
    return *std::max_element(peaks.cbegin() + qsizetype(i0), peaks.cbegin() + end);
}

// What a clip shows of a stretch in sight on its own: the clips above that cut the stretch short
// lay their rounded ends `inset` points over it. Kept to the clip's time span `span`, since boxes
// are drawn at least 2 points wide and overlap then.
VisibleSpan ownPart(const VisibleSpan &stretch, double boxWidth, double span, double inset)
{
    return {stretch.start > 0 ? stretch.start + inset : stretch.start,
            std::min(stretch.end < boxWidth ? stretch.end - inset : stretch.end, span)};
}

// Whether what a clip shows on its own, from content x `left`, `width` wide, asks for its posters:
// always when it is a point wide or more, else when a whole point lies inside it, so that a row of
// clips thinner than a point asks once a point, never once a clip.
bool asksForPosters(double left, double width)
{
    return width >= 1 || std::ceil(left) < left + width;
}

// The tile's frame when the cache has it; a miss queues it, unless the tile only borrows.
std::optional<QImage> lookUp(ThumbnailCache &cache, const QUuid &assetID, const PosterTile &tile)
{
    return tile.borrowed ? cache.kept(assetID, tile.sample) : cache.image(assetID, tile.sample);
}

// Main thread only, like the records it stamps.
void touch(ClipLayers &layers)
{
    static quint64 generation = 0;
    layers.mediaGeneration = ++generation;
}

// Places tile `index` (a tile `metrics.width` wide showing source [index × s, (index + 1) × s)),
// asking for its frame unless it `borrows`, and looks its frame up when its sample changed or it
// has none; whether anything changed.
bool placeTile(PosterTile &tile, qint64 index, const Clip &clip, const TileMetrics &metrics, double height,
               const SceneView &view, bool borrows)
{
    const double s = metrics.width / view.pixelsPerSecond;
    const QRectF frame((double(index) * s - clip.sourceStart) * view.pixelsPerSecond, 0, metrics.width + 0.5,
                       height);
    bool changed = tile.frame != frame;
    tile.frame = frame;
    tile.borrowed = borrows;
    const double sample = metrics.quantum * std::floor((double(index) * s + s / 2) / metrics.quantum);
    if (tile.sample == sample && !tile.image.isNull())
        return changed;
    tile.sample = sample;
    const bool hadImage = !tile.image.isNull();
    tile.image = view.thumbnails ? lookUp(*view.thumbnails, clip.assetID, tile).value_or(QImage()) : QImage();
    return changed || hadImage || !tile.image.isNull();
}

} // namespace

VisibleSpan visibleSpan(double screenX, double boxWidth, double viewWidth)
{
    return {std::max(-screenX, 0.0), std::min(viewWidth - screenX, boxWidth)};
}

QList<QRectF> waveBars(const QList<float> &peaks, const WaveSpan &span)
{
    QList<QRectF> bars;
    if (!(span.pixelsPerSecond > 0) || !std::isfinite(span.from) || !std::isfinite(span.to))
        return bars;
    bars.reserve(qsizetype(std::max((span.to - span.from) / barPitch + 1, 0.0)));
    const double mid = span.height / 2;
    for (double x = span.from; x < span.to; x += barPitch) {
        const double first = peaksPerSecond * (span.sourceStart + x / span.pixelsPerSecond);
        const double next = peaksPerSecond * (span.sourceStart + (x + barPitch) / span.pixelsPerSecond);
        const double peak = barPeak(peaks, first, next);
        const double bar
            = std::min(std::max(peak * span.gain * (span.height - 8), minimumBar), span.height - 4);
        bars.append(QRectF(x, mid - bar / 2, barWidth, bar));
    }
    return bars;
}

TileMetrics tileMetrics(const Clip &clip, double height, double pixelsPerSecond, const AssetStore *assets)
{
    double aspect = 0.5625;
    if (const LoadedAsset *loaded = assets ? assets->find(clip.assetID) : nullptr) {
        const QSizeF size = loaded->displaySize;
        aspect = size.height() > 0 ? size.width() / size.height() : 16.0 / 9.0;
    }
    const double width = std::clamp(height * aspect, 24.0, 220.0);
    const double seconds = width / pixelsPerSecond;
    return {width, seconds >= 1 ? 1 : seconds >= 0.5 ? 0.5 : 0.25};
}

void layoutTiles(ClipLayers &layers, const Clip &clip, double height, double clipWidth, double screenX,
                 const SceneView &view)
{
    const TileMetrics metrics = tileMetrics(clip, height, view.pixelsPerSecond, view.assets);
    const double s = metrics.width / view.pixelsPerSecond;
    // Boxes are drawn at least a few points wide and overlap then; the clip's own time span does not.
    const double span = std::min(clipWidth, clip.length() * view.pixelsPerSecond);
    const VisibleSpan inView = visibleSpan(screenX, clipWidth, view.width);
    // The tiles each stretch in sight needs, and whether what the clip shows of it on its own asks
    // for them.
    struct Range
    {
        qint64 first = 0;
        qint64 last = 0;
        bool asks = false;
    };
    QVarLengthArray<Range, 2> ranges;
    layers.uncovered.forEachStretch([&](const VisibleSpan &stretch, int) {
        const VisibleSpan visible = inView.intersected(stretch);
        const double first = std::floor((clip.sourceStart + visible.start / view.pixelsPerSecond) / s);
        const double last = std::floor((clip.sourceStart + visible.end / view.pixelsPerSecond) / s);
        if (visible.isEmpty() || !(s > 0) || !(std::abs(first) < largestTileIndex)
            || !(std::abs(last) < largestTileIndex))
            return;
        const VisibleSpan own = ownPart(stretch, clipWidth, span, coverInset(layers));
        ranges.append({qint64(first), qint64(last),
                       asksForPosters(screenX + view.scrollX + own.start, own.end - own.start)});
    });
    if (ranges.isEmpty()) {
        clearTiles(layers);
        return;
    }
    const auto needed = [&ranges](qint64 index) {
        return std::any_of(ranges.cbegin(), ranges.cend(), [index](const Range &range) {
            return index >= range.first && index <= range.last;
        });
    };
    const auto asked = [&ranges](qint64 index) {
        return std::any_of(ranges.cbegin(), ranges.cend(), [index](const Range &range) {
            return range.asks && index >= range.first && index <= range.last;
        });
    };
    bool changed = false;
    for (auto it = layers.tiles.begin(); it != layers.tiles.end();) {
        const bool outside = !needed(it.key());
        changed |= outside;
        it = outside ? layers.tiles.erase(it) : std::next(it);
    }
    for (const Range &range : std::as_const(ranges)) {
        for (qint64 i = range.first; i <= range.last; ++i)
            changed |= placeTile(layers.tiles[i], i, clip, metrics, height, view, !asked(i));
    }
    if (changed)
        touch(layers);
}

QList<QRectF> refreshTileContents(ClipLayers &layers, const Clip &clip, ThumbnailCache &cache)
{
    QList<QRectF> filled;
    for (PosterTile &tile : layers.tiles) {
        if (!tile.image.isNull())
            continue;
        if (std::optional<QImage> image = lookUp(cache, clip.assetID, tile)) {
            tile.image = std::move(*image);
            filled.append(tile.frame);
        }
    }
    if (!filled.isEmpty())
        touch(layers);
    return filled;
}

void clearTiles(ClipLayers &layers)
{
    if (layers.tiles.isEmpty())
        return;
    layers.tiles.clear();
    touch(layers);
}

void layoutWaveform(ClipLayers &layers, const Clip &clip, double width, double height, double screenX,
                    const SceneView &view)
{
    const std::optional<QList<float>> peaks
        = view.waveforms ? view.waveforms->peaks(clip.assetID) : std::optional<QList<float>>();
    if (!peaks || peaks->isEmpty()) {
        clearWave(layers);
        return;
    }
    const VisibleSpan inView = visibleSpan(screenX, width, view.width);
    const VisibleSpan first = inView.intersected(layers.uncovered.first);
    const VisibleSpan second = inView.intersected(layers.uncovered.second);
    const double volume
        = std::isfinite(clip.volume) ? std::clamp(double(clip.volume), 0.0, double(kMaxClipVolume)) : 1;
    const WaveKey key {clip.sourceStart,
                       view.pixelsPerSecond,
                       std::trunc(first.start),
                       std::trunc(first.end),
                       std::trunc(second.start),
                       std::trunc(second.end),
                       width,
                       height,
                       volume};
    if (key == layers.waveKey)
        return;
    layers.waveKey = key;
    touch(layers);
    layers.waveBars.clear();
    double from = -INFINITY;
    for (const VisibleSpan &visible : {first, second}) {
        if (visible.isEmpty())
            continue;
        // On the bars' pitch from the box's left edge, and never over a bar already placed.
        from = std::max(std::floor(visible.start / barPitch) * barPitch, from);
        layers.waveBars.append(
            waveBars(*peaks, {from, visible.end, clip.sourceStart, view.pixelsPerSecond, volume, height}));
        if (!layers.waveBars.isEmpty())
            from = layers.waveBars.last().left() + barPitch;
    }
}

void clearWave(ClipLayers &layers)
{
    if (!layers.waveKey && layers.waveBars.isEmpty())
        return;
    layers.waveBars.clear();
    layers.waveKey.reset();
    touch(layers);
}

} // namespace timeline
