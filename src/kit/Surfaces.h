#pragma once

// Cards and rounded surfaces drawn the one way: a rounded rectangle filled, and outlined 1 wide
// inside its edge so the whole line lies within the bounds; the chevron of pop-up controls; the
// check mark of menus and lists; and
// the checkerboard behind a translucent colour and the backdrop of caption samples. For paint
// events, delegates and the theme's style.

#include <QColor>
#include <QLinearGradient>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace kit {

// `fill` and `border` may be transparent.
void paintCard(QPainter &painter, const QRectF &bounds, double radius, const QColor &fill,
               const QColor &border = Qt::transparent);

// The squares that show through a colour with transparency: white and light grey, `cell` wide,
// starting white at the area's top left.
void paintCheckerboard(QPainter &painter, const QRectF &area, double cell);

// The kit's chevron pointing down, centred in `column`: what a pull-down button or a pop-up list
// shows after its title.
void paintChevron(QPainter &painter, const QRectF &column, const QColor &colour);

// The kit's check mark centred on `centre`: what a menu or a list shows beside its chosen row.
void paintCheckMark(QPainter &painter, QPointF centre, const QColor &colour);

// The stand-in picture behind a caption or text sample, from the top of `bounds` to its bottom.
QLinearGradient sampleBackdrop(const QRectF &bounds);

} // namespace kit
