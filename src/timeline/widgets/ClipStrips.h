#pragma once

// The posters and wave inside clip boxes, drawn from one bitmap per clip. Drawing each clip's tiles
// under its rounded outline costs a path clip and a scaled picture per tile on every paint; at a
// fitted scale that is thousands of each. A clip's strip is drawn once, with the rounding in it,
// and blitted on every later paint until the tiles or bars it shows change.
//
// Invariants
// - A strip covers the stretch of its box that the tiles and bars span (the visible stretch) and
//   is kept under the clip's id with the record's `mediaGeneration`, the box's size, the radius
//   and the device pixel ratio; any difference draws it again. A clip without tiles or bars, or
//   less than a device pixel wide, draws nothing.
// - Strips lie on whole device pixels from the box's left edge, as the rounded bodies do, so the
//   posters and the body beneath meet without a seam at any scroll.
// - Memory stays bounded, also with every clip in view: once the strips pass 48 MiB, those not
//   drawn by the paint just ended go, first those of clips out of view, then the least recently
//   drawn, until the rest fit. A paint may cover only a scrolled-in band, so what it drew does not
//   say what is in view; what it drew stays, since it covers no more than the view.
//
// Threads: main thread only.

#include "model/IDKey.h"
#include "timeline/SceneRecords.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSet>
#include <QUuid>

class QPainter;

class ClipStrips
{
public:
    // Draws the clip's posters and wave into its box `frame` (in the painter's coordinates),
    // rounded by `radius`, at `opacity`.
    void draw(QPainter &painter, const QUuid &id, const timeline::ClipLayers &clip, const QRectF &frame,
              double radius, double opacity);
    // Ends a paint: past the memory bound, forgets strips this paint did not draw, those of clips
    // not in `shown` first.
    void trim(const IDSet &shown);
    qsizetype count() const { return m_strips.size(); }
    bool holds(const QUuid &id) const { return m_strips.contains(id); }

private:
    struct Key
    {
        quint64 generation = 0;
        double boxWidth = 0; // the box in whole device pixels
        double boxHeight = 0;
        double left = 0; // the strip's stretch of the box, in whole device pixels
        double right = 0;
        int radius = 0; // in hundredths of a point
        int scale = 0; // the device pixel ratio in hundredths

        bool operator==(const Key &) const = default;
    };
    struct Strip
    {
        Key key;
        QImage image;
        quint64 paint = 0; // the paint that last drew it
    };

    static QImage render(const timeline::ClipLayers &clip, const Key &key);

    IDHash<Strip> m_strips;
    qsizetype m_bytes = 0;
    quint64 m_paint = 0; // the paint under way
};
