/*
 * Maps a clip's transform to a rectangle in the view and maps pointer drags back to a transform.
 * displayedRect() is the shared base: hit testing, move snapping and crop steps all measure
 * against it. A gesture begins in Drag::pressed(), which keeps the press point and the transform;
 * each Drag::step() then computes its result from those two, so rounding and snaps do not build up
 * between steps. Offsets are fractions of the canvas and crops are fractions of the scaled
 * picture, so pixel distances are divided by the matching size.
 */
#include "FramingGeometry.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace FramingGeometry {

namespace {

bool hasArea(QSizeF size)
{
    return size.width() > 0 && size.height() > 0;
}

// Snaps one axis of the offset so that the nearer-listed edge lands on the canvas edge.
double edgeSnap(double low, double high, double frameLow, double frameHigh, double extent)
{
    // Offsets are fractions of the canvas, hence the division: an edge 5 pixels inside the frame's
    // low edge, on an extent of 1000, gives -0.005, which puts it exactly on the edge. A distance
    // of exactly snapPixels does not snap.
    if (std::abs(low - frameLow) < snapPixels)
        return -(low - frameLow) / extent;
    if (std::abs(high - frameHigh) < snapPixels)
        return -(high - frameHigh) / extent;
    return 0;
}

} // namespace

ClipTransform uncropped(ClipTransform t)
{
    t.cropLeft = t.cropRight = t.cropTop = t.cropBottom = 0;
    return t;
}

bool isCorner(Handle handle)
{
    return handle == Handle::topLeft || handle == Handle::topRight || handle == Handle::bottomLeft
        || handle == Handle::bottomRight;
}

QPointF centre(Handle handle, const QRectF &r)
{
    switch (handle) {
    case Handle::topLeft:
        return {r.left(), r.top()};
    case Handle::topRight:
        return {r.right(), r.top()};
    case Handle::bottomLeft:
        return {r.left(), r.bottom()};
    case Handle::bottomRight:
        return {r.right(), r.bottom()};
    case Handle::top:
        return {r.center().x(), r.top()};
    case Handle::bottom:
        return {r.center().x(), r.bottom()};
    case Handle::left:
        return {r.left(), r.center().y()};
    case Handle::right:
        return {r.right(), r.center().y()};
    }
    return r.center();
}

QList<Handle> activeHandles(bool cropMode)
{
    if (cropMode)
        return {Handle::top, Handle::bottom, Handle::left, Handle::right};
    return {Handle::topLeft, Handle::topRight, Handle::bottomLeft, Handle::bottomRight};
}

QRectF handleSquare(Handle handle, const QRectF &rect, const QRectF &bounds)
{
    QRectF square(0, 0, handleSize, handleSize);
    square.moveCenter(centre(handle, rect));
    // A handle wholly outside the bounds stays where it is, so a clip reaching beyond the view
    // does not get its handles pulled in.
    if (!square.intersects(bounds))
        return square;
    // At most one of the two terms applies while the bounds are wider than the square. A handle
    // centred on the left bound 0 spans -4.5 to 4.5 and moves by 4.5, to 0 to 9, still inside its
    // grab reach of 9.5.
    const double dx
        = std::max(0.0, bounds.left() - square.left()) - std::max(0.0, square.right() - bounds.right());
    const double dy
        = std::max(0.0, bounds.top() - square.top()) - std::max(0.0, square.bottom() - bounds.bottom());
    return square.translated(dx, dy);
}

std::optional<Handle> handleAt(QPointF point, const QRectF &rect, bool cropMode)
{
    // Half of the grab square: 9 / 2 + 5 = 9.5. On a small clip the squares overlap, and the
    // earlier handle in the list wins.
    const double half = handleSize / 2 + grabReach;
    for (const Handle handle : activeHandles(cropMode)) {
        const QPointF c = centre(handle, rect);
        if (QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half).contains(point))
            return handle;
    }
    return std::nullopt;
}

QRectF displayedRect(const Subject &subject, const ClipTransform &t, const QRectF &frameRect)
{
    const QSizeF R = subject.renderSize, O = subject.orientedSize;
    QRectF r(0, 0, R.width(), R.height());
    if (hasArea(O)) {
        // The smaller ratio fits the whole picture: 1920x1080 on a 1080x1920 canvas gives 0.5625,
        // so at scale 1 it is 1080 by 607.5 and, centred, starts at y 656.25.
        const double fit = std::min(R.width() / O.width(), R.height() / O.height());
        const double w = O.width() * t.scale * fit, h = O.height() * t.scale * fit;
        r = QRectF(R.width() * (0.5 + t.offsetX) - w / 2, R.height() * (0.5 + t.offsetY) - h / 2, w, h);
    }
    // Crops cut the placed picture without recentring it: a left crop of 0.25 on a width of 1080
    // moves the left edge by 270 and leaves 810.
    if (t.cropLeft > 0 || t.cropRight > 0 || t.cropTop > 0 || t.cropBottom > 0) {
        const double w = r.width(), h = r.height();
        r = QRectF(r.x() + w * t.cropLeft, r.y() + h * t.cropTop, w * (1 - t.cropLeft - t.cropRight),
                   h * (1 - t.cropTop - t.cropBottom));
    }
    // One factor, taken from the widths, serves both axes, so the frame rectangle must have the
    // canvas's aspect ratio.
    const double f = R.width() > 0 ? frameRect.width() / R.width() : 1;
    return {frameRect.x() + f * r.x(), frameRect.y() + f * r.y(), f * r.width(), f * r.height()};
}

double fillScale(const Subject &subject)
{
    const QSizeF R = subject.renderSize, O = subject.orientedSize;
    if (!hasArea(O) || !hasArea(R))
        return 1;
    // displayedRect() already applies the smaller ratio, so only the quotient is left to scale:
    // ratios 0.5625 and 1.7778 give about 3.16.
    const double a = R.width() / O.width(), b = R.height() / O.height();
    return std::max(a, b) / std::min(a, b);
}

void applyMoveSnapping(ClipTransform &t, const Subject &subject, const QRectF &fr, Snaps &snaps)
{
    if (!(fr.width() > 0 && fr.height() > 0))
        return;
    if (std::abs(t.offsetX) < snapPixels / fr.width()) {
        t.offsetX = 0;
        snaps.x = true;
    }
    if (std::abs(t.offsetY) < snapPixels / fr.height()) {
        t.offsetY = 0;
        snaps.y = true;
    }
    // Measured after the centre snaps, so that the edges are those of the offsets as they now
    // stand.
    const QRectF r = displayedRect(subject, t, fr);
    if (!snaps.x)
        t.offsetX += edgeSnap(r.left(), r.right(), fr.left(), fr.right(), fr.width());
    if (!snaps.y)
        t.offsetY += edgeSnap(r.top(), r.bottom(), fr.top(), fr.bottom(), fr.height());
}

void applyScaleSnapping(ClipTransform &t, const Subject &subject, Snaps &snaps)
{
    const double fill = fillScale(subject);
    if (std::abs(t.scale - 1) < snapTolerance) {
        t.scale = 1;
        snaps.scale = true;
    }
    // This tests the scale the first snap may have changed. With a fill of 1.02, a scale of 1.01
    // becomes 1 and then 1.02, so fill wins when both are near.
    if (std::abs(t.scale - fill) / fill < snapTolerance) {
        t.scale = fill;
        snaps.scale = true;
    }
}

std::optional<Drag> Drag::pressed(QPointF point, const Subject &subject, const QRectF &frameRect,
                                  bool cropMode)
{
    const QRectF r = displayedRect(subject, subject.transform, frameRect);
    // Handles are tested before the inside because their grab squares reach into the clip, where a
    // press would otherwise start a move.
    if (const std::optional<Handle> handle = handleAt(point, r, cropMode))
        return Drag {cropMode ? Kind::crop : Kind::scale, *handle, point, subject.transform};
    // step() does not read the handle of a move, so topLeft only fills the field.
    if (r.contains(point))
        return Drag {Kind::move, Handle::topLeft, point, subject.transform};
    return std::nullopt;
}

ClipTransform Drag::step(QPointF p, const Subject &subject, const QRectF &fr, Snaps &snaps) const
{
    // applyMoveSnapping() skips the edge snap on an axis whose flag is set, so flags left from the
    // previous step would suppress it.
    snaps = {};
    ClipTransform t = original;
    const ClipTransform &o = original;
    if (kind == Kind::scale) {
        const QPointF c(fr.center().x() + o.offsetX * fr.width(), fr.center().y() + o.offsetY * fr.height());
        // The scale follows the ratio of distances from the clip's centre: pressed at 100 pixels
        // and now at 150 gives 1.5 times the original. The floor of 1 pixel avoids dividing by
        // zero.
        t.scale = o.scale * std::max(QLineF(p, c).length(), 1.0) / std::max(QLineF(start, c).length(), 1.0);
        applyScaleSnapping(t, subject, snaps);
    } else if (kind == Kind::crop) {
        // Crops are fractions of the uncropped picture, so the movement is measured against its
        // size: 80 pixels on a width of 800 change the crop by 0.1. The right and bottom edges
        // subtract, since moving inwards is negative there.
        const QRectF r0 = displayedRect(subject, uncropped(o), fr);
        const double dx = (p.x() - start.x()) / std::max(r0.width(), 1.0);
        const double dy = (p.y() - start.y()) / std::max(r0.height(), 1.0);
        if (handle == Handle::left)
            t.cropLeft = o.cropLeft + dx;
        else if (handle == Handle::right)
            t.cropRight = o.cropRight - dx;
        else if (handle == Handle::top)
            t.cropTop = o.cropTop + dy;
        else if (handle == Handle::bottom)
            t.cropBottom = o.cropBottom - dy;
    } else if (fr.width() > 0 && fr.height() > 0) {
        t.offsetX = o.offsetX + (p.x() - start.x()) / fr.width();
        t.offsetY = o.offsetY + (p.y() - start.y()) / fr.height();
        applyMoveSnapping(t, subject, fr, snaps);
    }
    // Limiting comes last so that snapped values are held within the limits too.
    t.clamp();
    return t;
}

} // namespace FramingGeometry
