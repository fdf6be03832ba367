/*
 * Works out which whole canvas pixels a layer's picture lands on, and from that the size to scale
 * the picture to and the layer that then places it. reducedSize comes first; its answer goes to
 * forReduced, which rebuilds the transform from the same rounded rectangle so that size and place
 * agree. planesPlace applies the same rounding to a stricter question and needs neither of the
 * others.
 */
#include "render/frames/LayerReduction.h"

#include "render/frames/LayerDrawing.h"

#include <cmath>
#include <optional>

namespace LayerReduction {

namespace {

using Layer = av::CompositorInstruction::Layer;

bool turned(const QTransform &t)
{
    return t.m11() == 0 && t.m22() == 0;
}

// A turn by 30 degrees is also TxRotate, so the type only rules out shear and perspective; the
// zero pairs leave just upright, flipped and quarter-turned pictures.
bool axisAligned(const QTransform &t)
{
    return t.type() <= QTransform::TxRotate && ((t.m12() == 0 && t.m21() == 0) || turned(t));
}

// The canvas pixels a picture of `stored` size covers under `toCanvas`, edges rounded halves away
// from zero; none when an edge lies beyond any canvas (a layer moved out of all reach, where a
// whole pixel count would overflow).
std::optional<QRect> coveredPixels(const QTransform &toCanvas, QSize stored)
{
    constexpr double reach = 1 << 30;
    const QRectF covered = toCanvas.mapRect(QRectF(QPointF(0, 0), QSizeF(stored)));
    for (double edge : {covered.left(), covered.top(), covered.right(), covered.bottom()}) {
        // Written as a negated "less than" so that a NaN edge is refused too.
        if (!(std::abs(edge) < reach))
            return std::nullopt;
    }
    // Edges are rounded rather than the size: a picture from 10.4 to 50.6 covers 10 to 51, 41
    // pixels wide, and a neighbour starting at 50.6 meets it without a gap.
    const int left = int(std::round(covered.left()));
    const int top = int(std::round(covered.top()));
    return QRect(QPoint(left, top),
                 QSize(int(std::round(covered.right())) - left, int(std::round(covered.bottom())) - top));
}

// Zero counts as positive, so the result is never 0.
double sign(double value)
{
    return value < 0 ? -1 : 1;
}

} // namespace

QSize reducedSize(const Layer &layer, QSize stored, const QSizeF &renderSize, QSize canvasSize)
{
    const QTransform toCanvas = layer.transform * LayerDrawing::canvasTransform(renderSize, canvasSize);
    if (stored.isEmpty() || !axisAligned(toCanvas))
        return stored;
    const std::optional<QRect> covered = coveredPixels(toCanvas, stored);
    if (!covered)
        return stored;
    // The covered size is measured on the canvas, the reduced one along the source's own sides: a
    // quarter-turned 1920 x 1080 picture covering 540 x 960 is scaled to 960 x 540.
    const QSize reduced = turned(toCanvas) ? covered->size().transposed() : covered->size();
    if (reduced.isEmpty() || reduced.width() > stored.width() || reduced.height() > stored.height())
        return stored;
    return reduced;
}

// Only for a layer that reducedSize accepted: the new transform keeps just the signs of the old
// one, so any other angle would be lost. `stored` must not be empty, as the crop is divided by it.
Layer forReduced(const Layer &layer, QSize stored, QSize reduced, const QSizeF &renderSize, QSize canvasSize)
{
    const QTransform renderToCanvas = LayerDrawing::canvasTransform(renderSize, canvasSize);
    const QTransform toCanvas = layer.transform * renderToCanvas;
    const std::optional<QRect> covered = coveredPixels(toCanvas, stored);
    if (!covered)
        return layer;
    // The turn or flip alone, then moved so the reduced picture's corner lands on the covered one.
    const QTransform unit = turned(toCanvas)
        ? QTransform(0, sign(toCanvas.m12()), sign(toCanvas.m21()), 0, 0, 0)
        : QTransform(sign(toCanvas.m11()), 0, 0, sign(toCanvas.m22()), 0, 0);
    // Turning or flipping about the origin can move the picture to negative coordinates. A 960 x
    // 540 picture turned with m12 = 1 and m21 = -1 spans x from -540 to 0, so its corner is (-540,
    // 0) and the move adds 540.
    const QPointF corner = unit.mapRect(QRectF(QPointF(0, 0), QSizeF(reduced))).topLeft();
    const QTransform placed
        = unit * QTransform::fromTranslate(covered->left() - corner.x(), covered->top() - corner.y());
    Layer out = layer;
    // Layer transforms lead to render space; the inverse cancels the canvas transform applied
    // after it, leaving exactly `placed`.
    out.transform = placed * renderToCanvas.inverted();
    if (layer.cropRect) {
        const QTransform shrink = QTransform::fromScale(double(reduced.width()) / stored.width(),
                                                        double(reduced.height()) / stored.height());
        out.cropRect = shrink.mapRect(*layer.cropRect);
    }
    return out;
}

std::optional<QRect> planesPlace(const Layer &layer, QSize stored, const QSizeF &renderSize, QSize canvasSize)
{
    const QRectF whole(QPointF(0, 0), QSizeF(stored));
    // A crop that takes in the whole picture cuts nothing and counts as none; normalized() allows
    // for a rectangle with negative sides.
    if (layer.cropRect && !layer.cropRect->normalized().contains(whole))
        return std::nullopt;
    const QTransform toCanvas = layer.transform * LayerDrawing::canvasTransform(renderSize, canvasSize);
    // A half turn or a flip is still of type TxScale, so the signs have to be tested as well.
    if (toCanvas.type() > QTransform::TxScale || toCanvas.m11() <= 0 || toCanvas.m22() <= 0)
        return std::nullopt;
    const std::optional<QRect> covered = coveredPixels(toCanvas, stored);
    // Only the corner must be even, the sides may be odd. The containment test comes before the
    // remainders, so both coordinates are already non-negative there.
    if (!covered || covered->isEmpty() || covered->width() > stored.width()
        || covered->height() > stored.height() || !QRect(QPoint(0, 0), canvasSize).contains(*covered)
        || covered->left() % 2 != 0 || covered->top() % 2 != 0)
        return std::nullopt;
    return covered;
}

} // namespace LayerReduction
