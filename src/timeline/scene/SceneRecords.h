#pragma once

// The retained scene of the timeline: one record per drawn thing, kept between layout passes by
// the id of its track, clip or caption bar and changed in place, so that an unchanged clip costs
// nothing on the next pass and a moved one can be animated from where it was.
//
// Every record holds its final values: a frame (position and size, top-left anchored) in its
// parent's coordinates, opacity, hidden flag, colours and a bitmap with the key of what it shows.
// Containers (rows, clips, bars) lie in content coordinates; their parts in the container's.
// Painting draws these records and nothing else.

#include "model/project/Track.h"
#include "timeline/scene/BadgeRenderer.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <limits>
#include <optional>

namespace timeline {

struct Layer
{
    QRectF frame;
    double opacity = 1;
    bool hidden = false;
    QColor background; // invalid: nothing filled
    QColor borderColor;
    double borderWidth = 0;
    double cornerRadius = 0;
    Badge contents; // a null image: nothing drawn
};

// A stretch of a box, in its coordinates; empty when start is not less than end.
struct VisibleSpan
{
    double start = 0;
    double end = std::numeric_limits<double>::infinity();

    bool isEmpty() const { return !(start < end); }
    VisibleSpan intersected(const VisibleSpan &other) const
    {
        return {std::max(start, other.start), std::min(end, other.end)};
    }
};

// What the clips drawn over a box leave in sight of it, in its coordinates: all of it by default,
// else one or two stretches, the second empty when there is one. With two, the first reaches from
// the first point in sight to the end of the last stretch in sight before the second.
struct InSight
{
    VisibleSpan first;
    VisibleSpan second {0, 0};

    // Calls `visit(stretch, index)` with each stretch that is not empty, in order.
    template<class F> void forEachStretch(F &&visit) const
    {
        if (!first.isEmpty())
            visit(first, 0);
        if (!second.isEmpty())
            visit(second, 1);
    }
};

// One poster tile of a clip: its frame in the clip's box, the source time it shows and, once the
// cache has answered, the frame (drawn to fill the tile, cut at its edges).
struct PosterTile
{
    QRectF frame;
    double sample = 0;
    QImage image; // null: the placeholder colour shows
    // Takes its frame only once the cache keeps it for another tile, never asking for it.
    bool borrowed = false;
};

// What a clip's wave bars were built from: equal keys give equal bars.
struct WaveKey
{
    double sourceStart = 0;
    double pixelsPerSecond = 0;
    double from = 0; // the stretches in view and in sight, in whole points of the box
    double to = 0;
    double secondFrom = 0;
    double secondTo = 0;
    double width = 0;
    double height = 0;
    double volume = 0;

    bool operator==(const WaveKey &) const = default;
};

// A clip's parts, drawn from the bottom up in the order of the fields after the container (tiles
// and wave bars first, in the box's coordinates).
struct ClipLayers
{
    Layer container;
    // What the clips drawn over it in its row leave in sight of the box: all of it unless an opaque
    // clip above hides some (ClipCover.h). Posters, waves and the paint keep to it.
    InSight uncovered;
    // Poster tiles of the visible stretch, by tile index (tile i shows source [i × s, (i + 1) × s)).
    QMap<qint64, PosterTile> tiles;
    QList<QRectF> waveBars;
    std::optional<WaveKey> waveKey;
    // Takes a value never seen before in this process whenever the tiles or the bars change, so a
    // bitmap drawn from them can be kept under it.
    quint64 mediaGeneration = 0;
    Layer nameLabel;
    Layer volumeLine;
    Layer badge;
    Layer border;
    Layer leftHandle;
    Layer rightHandle;
    QString nameKey;
    QString badgeKey;
    bool hasLevelLine = false;
    TrackKind kind = TrackKind::video;
    // The lifted look of a clip being moved: above every other clip (z 10 against 0), with a
    // shadow; its posters and wave then take the rounding themselves (tilesCornerRadius).
    double zPosition = 0;
    double shadowOpacity = 0;
    double shadowRadius = 0;
    QPointF shadowOffset;
    bool masksToBounds = true;
    double tilesCornerRadius = 0;
};

struct CaptionLayers
{
    Layer container;
    Layer label;
    Layer border;
    QString labelKey;
};

} // namespace timeline
