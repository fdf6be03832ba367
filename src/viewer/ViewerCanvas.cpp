/*
 * Places the canvas rectangle and works out the values that zoom and pan gestures ask for.
 * frameRect() multiplies the fitted size by the zoom and shifts it by the limited pan. zoomedBy()
 * and pannedBy() put their results through the same limit, so a gesture does not ask for a
 * position that would not be drawn.
 */
#include "ViewerCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

double clampedAxis(double pan, double frame, double view)
{
    // A frame of 800 in a view of 400 may move 300 either way; one of 200 gives 0. The max also
    // keeps the lower bound from passing the upper, which std::clamp requires.
    const double limit = std::max(0.0, (frame - view) / 2 + view / 4);
    return std::clamp(std::isfinite(pan) ? pan : 0.0, -limit, limit);
}

bool isFinite(QPointF point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

} // namespace

QSizeF ViewerCanvas::fittedSize() const
{
    if (!(renderSize.width() > 0 && renderSize.height() > 0))
        return bounds.size();
    const double s = std::min(bounds.width() / renderSize.width(), bounds.height() / renderSize.height());
    return renderSize * s;
}

QRectF ViewerCanvas::frameRect() const
{
    const QSizeF size = fittedSize() * zoom;
    const QSizeF shift = clampedPan(pan, size, bounds);
    const QPointF centre = bounds.center();
    return {centre.x() - size.width() / 2 + shift.width(), centre.y() - size.height() / 2 + shift.height(),
            size.width(), size.height()};
}

std::optional<ViewerChange> ViewerCanvas::zoomedBy(double factor, QPointF point) const
{
    if (!std::isfinite(factor) || !isFinite(point) || !(zoom > 0))
        return std::nullopt;
    const double z = std::clamp(zoom * factor, minZoom, maxZoom);
    const QRectF r = frameRect();
    const double ratio = z / zoom;
    // A point d from the centre would move to d times the ratio, so the pan takes back d * (ratio
    // - 1): zooming from 1 to 2 at 100 right of the centre shifts it by -100. The ratio uses the
    // limited zoom, so zooming in further at maxZoom does not move the canvas.
    QSizeF next = pan
        - QSizeF((point.x() - r.center().x()) * (ratio - 1), (point.y() - r.center().y()) * (ratio - 1));
    if (z == 1)
        next = QSizeF(0, 0);
    return ViewerChange {z, clampedPan(next, fittedSize() * z, bounds)};
}

std::optional<ViewerChange> ViewerCanvas::pannedBy(QSizeF delta) const
{
    if (!std::isfinite(delta.width()) || !std::isfinite(delta.height()))
        return std::nullopt;
    return ViewerChange {zoom, clampedPan(pan + delta, fittedSize() * zoom, bounds)};
}

QSizeF ViewerCanvas::clampedPan(QSizeF pan, QSizeF frameSize, const QRectF &bounds)
{
    return {clampedAxis(pan.width(), frameSize.width(), bounds.width()),
            clampedAxis(pan.height(), frameSize.height(), bounds.height())};
}
