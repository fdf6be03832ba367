#pragma once

// Cards and rounded surfaces drawn the one way: a rounded rectangle filled, and outlined 1 wide
// inside its edge so the whole line lies within the bounds; and the checkerboard behind a
// translucent colour and the backdrop of caption samples. For paint events and delegates.

#include <QColor>
#include <QLinearGradient>
#include <QRectF>

class QPainter;

namespace kit {

// `fill` and `border` may be transparent.
void paintCard(QPainter &painter, const QRectF &bounds, double radius, const QColor &fill,
               const QColor &border = Qt::transparent);

// The squares that show through a colour with transparency: white and light grey, `cell` wide,
// starting white at the area's top left.
void paintCheckerboard(QPainter &painter, const QRectF &area, double cell);

// The stand-in picture behind a caption or text sample, from the top of `bounds` to its bottom.
QLinearGradient sampleBackdrop(const QRectF &bounds);

} // namespace kit
