#pragma once

// The framing handles' geometry and gestures over the viewer's canvas: where a clip with a given
// ClipTransform shows (its oriented picture fitted into the canvas, times the scale, centred plus
// the offsets, minus the crops), which handle a point grabs, and what one step of a move, scale or
// crop drag makes of the transform, snapped and limited. The transform overlay draws and routes
// with it; nothing here changes a project.
//
// Invariants: every transform a drag step returns is within ClipTransform::clamp()'s limits and
// finite for finite pointer positions. A picture without area covers the whole canvas and scales
// snap only to 1.
//
// Threads: any; plain values.

#include "model/project/ClipTransform.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace FramingGeometry {

inline constexpr double handleSize = 9, grabReach = 5, snapPixels = 8, snapTolerance = 0.04;

struct Subject
{
    // The canvas in pixels and the clip's picture after its orientation.
    QSizeF renderSize;
    QSizeF orientedSize;
    ClipTransform transform;

    bool operator==(const Subject &) const = default;
};

// In the order they are tested and drawn: four corners, then four edges.
enum class Handle { topLeft, topRight, bottomLeft, bottomRight, top, bottom, left, right };

bool isCorner(Handle handle);
QPointF centre(Handle handle, const QRectF &rect);
// The edges in crop mode, else the corners.
QList<Handle> activeHandles(bool cropMode);
// The square a handle is drawn in: handleSize wide and centred on its point, moved inside `bounds`
// where their edge would cut it (a clip filling the view at Fit has its corners on that edge); the
// moved square stays within the handle's grab square.
QRectF handleSquare(Handle handle, const QRectF &rect, const QRectF &bounds);
// The first active handle whose 19-point grab square holds `point`.
std::optional<Handle> handleAt(QPointF point, const QRectF &rect, bool cropMode);

// Where a clip of `subject` framed by `transform` shows, in view coordinates of a canvas at
// `frameRect`.
QRectF displayedRect(const Subject &subject, const ClipTransform &transform, const QRectF &frameRect);
// The transform with all four crops 0.
ClipTransform uncropped(ClipTransform transform);
// The scale at which the fitted picture covers the whole canvas; 1 for a picture without area.
double fillScale(const Subject &subject);

// Which snaps the last step made; the overlay draws a guide for each.
struct Snaps
{
    bool x = false;
    bool y = false;
    bool scale = false;
};

// Centre snaps (with a flag) win over edge snaps (without), and left and top edges over the others.
void applyMoveSnapping(ClipTransform &t, const Subject &subject, const QRectF &frameRect, Snaps &snaps);
// Near 1 snaps to 1, then near fill snaps to fill.
void applyScaleSnapping(ClipTransform &t, const Subject &subject, Snaps &snaps);

// One gesture from the press to the release: a corner scales about the clip's centre, an edge
// crops its side, the inside moves the clip. Each step starts again from the pressed transform.
struct Drag
{
    enum class Kind { scale, crop, move };

    Kind kind = Kind::move;
    Handle handle = Handle::topLeft;
    QPointF start;
    ClipTransform original;

    // The drag a press at `point` starts, or none when it misses the clip and its handles.
    static std::optional<Drag> pressed(QPointF point, const Subject &subject, const QRectF &frameRect,
                                       bool cropMode);
    ClipTransform step(QPointF point, const Subject &subject, const QRectF &frameRect, Snaps &snaps) const;
};

} // namespace FramingGeometry
