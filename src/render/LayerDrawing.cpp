/*
 * Paints one frame: the constructor blackens the canvas and works out the scale from render units
 * to canvas pixels, each draw call sets its own opacity and transform, and finish must run before
 * the canvas is read.
 */
#include "LayerDrawing.h"

#include <cmath>

LayerDrawing::LayerDrawing(QImage &canvas, const QSizeF &renderSize)
    : m_painter(&canvas)
{
    // Source mode replaces what an earlier frame left, alpha included, instead of blending over
    // it.
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_painter.fillRect(canvas.rect(), Qt::black);
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (renderSize.width() > 0 && renderSize.height() > 0)
        m_toCanvas = QTransform::fromScale(canvas.width() / renderSize.width(), canvas.height() / renderSize.height());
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
    // The left factor applies first: the layer is placed in render units, then scaled to the
    // canvas.
    m_painter.setTransform(layer.transform * m_toCanvas);
    m_painter.drawImage(source, frame, source);
}

void LayerDrawing::drawOverlay(const QImage &bitmap, const QRectF &frame)
{
    if (frame.isEmpty())
        return;
    m_painter.setOpacity(1);
    m_painter.setTransform(m_toCanvas);
    m_painter.drawImage(frame, bitmap);
}

void LayerDrawing::finish()
{
    m_painter.end();
}
