/*
 * Paints a rounded card with a faint fill and a stronger outline, both in the library's tint. The
 * drawing takes its painter, bounds and radius as arguments and restores the painter afterwards,
 * so it does not depend on the widget's own paint event.
 */
#include "LibraryCard.h"

#include "workspace/LibraryLink.h"

#include <QPainter>
#include <QPainterPath>

LibraryCard::LibraryCard(double radius, QWidget *parent)
    : QWidget(parent)
    , m_radius(radius)
{
    setObjectName(QStringLiteral("LibraryCard"));
}

QColor LibraryCard::tint(double alpha)
{
    const RGBAColor &colour = LibraryLink::tint();
    return QColor::fromRgbF(float(colour.red), float(colour.green), float(colour.blue),
                            float(colour.alpha * alpha));
}

void LibraryCard::paint(QPainter &painter, const QRectF &bounds, double radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(bounds, radius, radius);
    painter.fillPath(shape, tint(0.10));
    // A 1-wide stroke centred half a unit inside the edge stays wholly within the card.
    const QRectF inside = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(tint(0.75), 1.0));
    painter.setBrush(Qt::NoBrush);
    // The radius shrinks with the inset so that the outline runs parallel to the fill's corner: 8
    // becomes 7.5, and a radius below 0.5 becomes 0.
    painter.drawRoundedRect(inside, qMax(0.0, radius - 0.5), qMax(0.0, radius - 0.5));
    painter.restore();
}

void LibraryCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, rect(), m_radius);
}
