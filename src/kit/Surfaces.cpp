/*
 * Draws small shared pieces of the interface straight onto the caller's painter. The card, chevron
 * and check mark change its pen or hints, so they save and restore it; the checkerboard only fills
 * rectangles and needs no such guard. The backdrop paints nothing and returns a gradient for the
 * caller to fill with.
 */
#include "Surfaces.h"

#include "Palette.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kit {

void paintCard(QPainter &painter, const QRectF &bounds, double radius, const QColor &fill,
               const QColor &border)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(bounds, radius, radius);
    painter.fillPath(outline, fill);
    // A fully transparent border, the default, skips the line. Otherwise the line's radius shrinks
    // with its inset, 8 becoming 7.5, so its curve follows the card's; a radius below 0.5 becomes
    // 0.
    if (border.alpha() > 0) {
        // Half a pixel in, so the whole 1-wide line lies inside the card.
        const double inner = std::max(0.0, radius - 0.5);
        painter.setPen(QPen(border, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), inner, inner);
    }
    painter.restore();
}

void paintChevron(QPainter &painter, const QRectF &column, const QColor &colour)
{
    constexpr double width = 7, height = 4;
    const QPointF centre = column.center();
    QPainterPath chevron;
    chevron.moveTo(centre.x() - width / 2, centre.y() - height / 2);
    chevron.lineTo(centre.x(), centre.y() + height / 2);
    chevron.lineTo(centre.x() + width / 2, centre.y() - height / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chevron);
    painter.restore();
}

void paintCheckerboard(QPainter &painter, const QRectF &area, double cell)
{
    painter.fillRect(area, colour(Colour::bright));
    // A fifth of black over white: the light grey of the other squares.
    const QColor grey = colour(Colour::shadow, 0.2);
    int row = 0;
    // The loops advance by cell, so it must be above zero.
    for (double y = area.top(); y < area.bottom(); y += cell, ++row) {
        // Alternate rows shift by one cell: with cells of 8, squares in a row lie 16 apart and odd
        // rows move by 8. The intersection trims squares that would cross the area's edge.
        for (double x = area.left() + (row % 2) * cell; x < area.right(); x += 2 * cell)
            painter.fillRect(QRectF(x, y, cell, cell).intersected(area), grey);
    }
}

void paintCheckMark(QPainter &painter, QPointF centre, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(
        QPolygonF({centre + QPointF(-4, 0), centre + QPointF(-1, 3), centre + QPointF(4, -4)}));
    painter.restore();
}

QLinearGradient sampleBackdrop(const QRectF &bounds)
{
    // The end points are in the coordinates of bounds, so the fill must use the same coordinates.
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    gradient.setColorAt(0, colour(Colour::sampleTop));
    gradient.setColorAt(1, colour(Colour::sampleBottom));
    return gradient;
}

} // namespace kit
