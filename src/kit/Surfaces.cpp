#include "Surfaces.h"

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
    if (border.alpha() > 0) {
        // Half a pixel in, so the whole 1-wide line lies inside the card.
        const double inner = std::max(0.0, radius - 0.5);
        painter.setPen(QPen(border, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), inner, inner);
    }
    painter.restore();
}

} // namespace kit
