#pragma once

// The drawing of one composed frame onto a canvas of the render context's size: black first, then
// layers and overlays in the order given, in render-size coordinates scaled to the canvas.

#include "platform/av/composition/CompositorInstruction.h"

#include <QImage>
#include <QPainter>
#include <QSizeF>

class LayerDrawing
{
public:
    // What lies under the first layer: black, or nothing when that layer hides the whole canvas
    // (see `hidesCanvas`) and clearing it first would be wasted.
    enum class Backdrop { black, hidden };

    // Starts a canvas. `renderSize` is the composition's render size; the canvas may be smaller or
    // larger and receives the whole picture scaled.
    LayerDrawing(QImage &canvas, const QSizeF &renderSize, Backdrop backdrop = Backdrop::black);

    // An opaque source frame (stored orientation) cropped, transformed and faded as the layer says. An
    // opacity of 0 or below, or a crop that misses the frame, draws nothing; an opacity of 1 or
    // above, or one that is not a number, draws the frame opaque.
    void drawLayer(const av::CompositorInstruction::Layer &layer, const QImage &frame);
    // Whether `layer` drawing a frame of `frameSize` hides the whole canvas of `renderSize`: opaque,
    // upright or turned by quarter turns, and covering every pixel. Nothing under it shows.
    static bool hidesCanvas(const av::CompositorInstruction::Layer &layer, QSize frameSize,
                            const QSizeF &renderSize);
    // Whether `layer` shows a frame of the canvas' size pixel for pixel on a canvas of `canvasSize`
    // for `renderSize`: opaque, uncropped, upright and unscaled.
    static bool showsAsIs(const av::CompositorInstruction::Layer &layer, const QSizeF &renderSize,
                          QSize canvasSize);

    // From render pixels to the pixels of a canvas of `canvasSize`; the identity for an empty render size.
    static QTransform canvasTransform(const QSizeF &renderSize, QSize canvasSize);

    // A bitmap stretched over `frame` (render pixels, top-left origin).
    void drawOverlay(const QImage &bitmap, const QRectF &frame);
    void finish();

private:
    QPainter m_painter;
    QTransform m_toCanvas;
};
