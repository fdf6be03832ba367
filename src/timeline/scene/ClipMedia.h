#pragma once

// What a media clip shows inside its box: a strip of poster frames on a video track, a sound wave
// on any other. Only the stretches of the box inside the view that the clips above leave in sight
// (ClipLayers::uncovered) get tiles or bars, so the cost of a clip follows what shows of it, never
// its length nor what lies beneath. Every clip in sight shows its posters, one narrower than a
// tile its first ones cut to its box. A clip asks the cache for their frames only where what it
// shows on its own (within its time span, less the rounded ends of the clips above) is a point
// wide or holds a whole point; elsewhere its tiles borrow frames the cache keeps. A zoomed-out row
// of thousands of clips so asks for a frame or two a point of view, never one for each clip, and
// clips thinner than a point share the frames their row asked for.
//
// Invariants
// - Tiles are numbered by source time: tile i shows source [i × s, (i + 1) × s) where s is the
//   tile's width in seconds, so a head trim slides them and keeps their images. A tile keeps its
//   image while its sample time stays; the record holds only the visible range's tiles.
// - The wave's bars are rebuilt only when their key (source start, scale, stretches in view and in
//   sight, width, height, volume) changes; missing peaks clear it and its key, so their arrival
//   redraws it.
// - Every change to the tiles' frames or images or to the bars gives the record a new
//   `mediaGeneration`; nothing else does, so a view may keep what it drew from them under it.
// - Bars are 1.4 points wide every 2 points, centred on the box's middle line, at least 1.5 and
//   at most height − 4 tall; peaks past the end of the list count as silence.
//
// Threads: main thread. The caches answer at once and call back later (ThumbnailCache.h,
// WaveformStore.h); nothing here waits on a decode.

#include "model/project/Clip.h"
#include "timeline/scene/SceneRecords.h"
#include "timeline/scene/TimelineScene.h"

#include <QList>
#include <QRectF>

class AssetStore;
class ThumbnailCache;

namespace timeline {

struct TileMetrics
{
    double width = 0;
    // Seconds that poster frames are taken at multiples of: 1, 0.5 or 0.25.
    double quantum = 1;
};

// The part of a box whose left edge is at view x `screenX` that lies in a view `viewWidth` wide,
// in box coordinates.
VisibleSpan visibleSpan(double screenX, double boxWidth, double viewWidth);

// Where a wave is drawn from: 50 peaks a second, the peak at source time sourceStart + x / scale
// under box x, scaled by gain into a box `height` tall, over box x from...to.
struct WaveSpan
{
    double from = 0;
    double to = 0;
    double sourceStart = 0;
    double pixelsPerSecond = 80;
    double gain = 1;
    double height = 0;
};
QList<QRectF> waveBars(const QList<float> &peaks, const WaveSpan &span);

// A tile's width from the media's picture aspect (9:16 while it is not loaded), clamped to
// 24...220, and the sample quantum from the seconds a tile covers.
TileMetrics tileMetrics(const Clip &clip, double height, double pixelsPerSecond, const AssetStore *assets);

// The poster strip of a box `clipWidth` × `height` whose left edge is at view x `screenX`. A miss
// queues the frame of a tile that asks for it; refreshTileContents() fills the tile once the cache
// has it.
void layoutTiles(ClipLayers &layers, const Clip &clip, double height, double clipWidth, double screenX,
                 const SceneView &view);
// Fills the tiles still without an image that the cache can now answer; returns the box
// coordinates of those it filled.
QList<QRectF> refreshTileContents(ClipLayers &layers, const Clip &clip, ThumbnailCache &cache);
void clearTiles(ClipLayers &layers);

// The wave of a box `width` × `height` at view x `screenX`, scaled by the clip's volume
// (clamped to 0...1.5).
void layoutWaveform(ClipLayers &layers, const Clip &clip, double width, double height, double screenX,
                    const SceneView &view);
void clearWave(ClipLayers &layers);

} // namespace timeline
