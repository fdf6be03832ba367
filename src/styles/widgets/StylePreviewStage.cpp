/*
 * Paints a 9:16 canvas with its shadow and keeps child widgets laid over it. canvasRect() is the
 * single source of the geometry: paintEvent() draws the backdrop there, and placeLayers() puts the
 * children there after every resize and every added layer. The blurred shadow is kept in m_shadow
 * and rebuilt only when the canvas changes size.
 */
#include "StylePreviewStage.h"

#include "kit/Palette.h"
#include "kit/Surfaces.h"
#include "render/captions/AlphaBlur.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double aspect = 9.0 / 16.0, radius = 14, shadowOpacity = 0.25, shadowRadius = 10;
constexpr QPointF shadowOffset {0, 4};
// Room round the canvas for the shadow to fade out in.
constexpr int shadowRoom = 2 * int(shadowRadius);

QPainterPath rounded(const QRectF &rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

StylePreviewStage::StylePreviewStage(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The stage becomes the parent and also keeps a plain pointer, so a layer must live as long as the
// stage. Add layers before the stage is shown: Qt hides a widget when its parent changes, and it
// is not shown again here.
void StylePreviewStage::addLayer(QWidget *child)
{
    child->setParent(this);
    m_layers << child;
    placeLayers();
}

QRect StylePreviewStage::canvasRect() const
{
    // Leaves 10 points at each side and 20 below for the shadow. A 400 x 660 widget has 380 x 640
    // of room, so the canvas is 360 x 640 at (20, 0).
    const QRectF room = QRectF(rect()).adjusted(shadowRoom / 2.0, 0, -shadowRoom / 2.0, -shadowRoom);
    QSizeF size(room.height() * aspect, room.height());
    if (size.width() > room.width())
        size = QSizeF(room.width(), room.width() / aspect);
    // A widget smaller than the shadow's room gives negative sizes; they become 0, and
    // paintEvent() then draws nothing.
    QRectF canvas(QPointF(), size.expandedTo(QSizeF(0, 0)));
    canvas.moveCenter(room.center());
    return canvas.toRect();
}

const QImage &StylePreviewStage::shadow(QSize canvas)
{
    const QSize size = canvas + QSize(2 * shadowRoom, 2 * shadowRoom);
    if (m_shadow.size() == size)
        return m_shadow;
    m_shadow = QImage(size, QImage::Format_Alpha8);
    m_shadow.fill(0);
    {
        // The inner block ends the painter before the blur works on the same pixels.
        QPainter painter(&m_shadow);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(rounded(QRectF(QPointF(shadowRoom, shadowRoom), QSizeF(canvas))),
                         kit::colour(kit::Colour::shadow));
    }
    blurAlpha(m_shadow, shadowRadius / 2);
    return m_shadow;
}

void StylePreviewStage::paintEvent(QPaintEvent *)
{
    const QRect canvas = canvasRect();
    if (canvas.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(shadowOpacity);
    // The image is larger than the canvas by shadowRoom on each side, so it starts that much
    // further up and left: for a canvas at (20, 0) it is drawn at (0, -16).
    painter.drawImage(QPointF(canvas.topLeft()) + shadowOffset - QPointF(shadowRoom, shadowRoom),
                      shadow(canvas.size()));
    painter.setOpacity(1);
    painter.fillPath(rounded(canvas), kit::sampleBackdrop(QRectF(canvas)));
}

void StylePreviewStage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeLayers();
}

void StylePreviewStage::placeLayers()
{
    const QRect canvas = canvasRect();
    // A mask is in the layer's own coordinates, so the shape starts at (0, 0) and not at the
    // canvas's corner.
    const QRegion mask = rounded(QRectF(QPointF(), canvas.size())).toFillPolygon().toPolygon();
    for (QWidget *layer : m_layers) {
        layer->setGeometry(canvas);
        layer->setMask(mask);
    }
}
