/*
 * Paints one composed frame through a single painter that stays open on the caller's canvas from
 * construction until `finish`. Each draw call sets its own opacity and transform, so call order
 * decides only what covers what. The static checks use the same geometry without painting, letting
 * the compositor skip hidden layers and the black fill.
 */
#include "render/frames/LayerDrawing.h"

#include <cmath>

LayerDrawing::LayerDrawing(QImage &canvas, const QSizeF &renderSize, Backdrop backdrop)
    : m_painter(&canvas)
{
    // Source mode overwrites whatever the buffer held; SourceOver must return afterwards or faded
    // layers would replace what lies below instead of mixing.
    if (backdrop == Backdrop::black) {
        m_painter.setCompositionMode(QPainter::CompositionMode_Source);
        m_painter.fillRect(canvas.rect(), Qt::black);
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_toCanvas = canvasTransform(renderSize, canvas.size());
}

void LayerDrawing::drawLayer(const av::CompositorInstruction::Layer &layer, const QImage &frame)
{
    if (layer.opacity <= 0)
        return;
    QRectF source(QPointF(0, 0), QSizeF(frame.size()));
    if (layer.cropRect)
        source = source.intersected(layer.cropRect->normalized());
    if (source.isEmpty())
        return;
    m_painter.setOpacity(layer.opacity < 1 ? double(layer.opacity) : 1.0);
    // Qt applies the left factor first: an offset of 100 in a 1920-wide render lands at 50 on a
    // 960-wide canvas.
    m_painter.setTransform(layer.transform * m_toCanvas);
    // Source frames are opaque: seen as such (the same bytes), an upright frame is copied, not blended.
    if (frame.format() == QImage::Format_ARGB32_Premultiplied) {
        // Wraps the frame's bytes without copying, so `frame` must outlive this image.
        const QImage opaque(frame.constBits(), frame.width(), frame.height(), frame.bytesPerLine(),
                            QImage::Format_RGB32);
        m_painter.drawImage(source, opaque, source);
        return;
    }
    m_painter.drawImage(source, frame, source);
}

bool LayerDrawing::hidesCanvas(const av::CompositorInstruction::Layer &layer, QSize frameSize,
                               const QSizeF &renderSize)
{
    // A cover that misses the canvas edge by less than this is taken as whole: smoothing adds nothing there.
    constexpr double kSlack = 1e-3;
    if (layer.opacity < 1)
        return false;
    const QTransform &t = layer.transform;
    // At other angles `mapRect` returns a bounding box larger than the picture, which would count
    // uncovered corners as hidden.
    const bool axisAligned = (t.m12() == 0 && t.m21() == 0) || (t.m11() == 0 && t.m22() == 0);
    if (!axisAligned || t.type() > QTransform::TxRotate)
        return false;
    QRectF source(QPointF(0, 0), QSizeF(frameSize));
    if (layer.cropRect)
        source = source.intersected(layer.cropRect->normalized());
    if (source.isEmpty())
        return false;
    // A left edge at 0.0005 still counts as covering, one at 0.002 does not.
    const QRectF covered = t.mapRect(source).adjusted(-kSlack, -kSlack, kSlack, kSlack);
    return covered.contains(QRectF(QPointF(0, 0), renderSize));
}

bool LayerDrawing::showsAsIs(const av::CompositorInstruction::Layer &layer, const QSizeF &renderSize,
                             QSize canvasSize)
{
    const QRectF whole(QPointF(0, 0), QSizeF(canvasSize));
    if (layer.opacity < 1 || (layer.cropRect && !layer.cropRect->normalized().contains(whole)))
        return false;
    // Tests the combined transform: a layer doubling a 960x540 frame for a 1920x1080 render passes
    // on a 960x540 canvas.
    return (layer.transform * canvasTransform(renderSize, canvasSize)).isIdentity();
}

QTransform LayerDrawing::canvasTransform(const QSizeF &renderSize, QSize canvasSize)
{
    if (renderSize.width() <= 0 || renderSize.height() <= 0)
        return {};
    return QTransform::fromScale(canvasSize.width() / renderSize.width(),
                                 canvasSize.height() / renderSize.height());
}

void LayerDrawing::drawOverlay(const QImage &bitmap, const QRectF &frame)
{
    if (frame.isEmpty())
        return;
    // The painter still carries the last layer's opacity and transform.
    m_painter.setOpacity(1);
    m_painter.setTransform(m_toCanvas);
    m_painter.drawImage(frame, bitmap);
}

void LayerDrawing::finish()
{
    // Ends painting before the canvas is read or handed on.
    m_painter.end();
}
