#pragma once

// Cards and rounded surfaces drawn the one way: a rounded rectangle filled, and outlined 1 wide
// inside its edge so the whole line lies within the bounds. For paint events and delegates.

#include <QColor>
#include <QRectF>

class QPainter;

namespace kit {

// `fill` and `border` may be transparent.
void paintCard(QPainter &painter, const QRectF &bounds, double radius, const QColor &fill,
               const QColor &border = Qt::transparent);

} // namespace kit
