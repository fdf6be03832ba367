/*
 * Draws a small rounded button showing the colour given to setColor(), or the palette's bright
 * colour until then. Painting goes from the outside in: the frame, a clip to the inner swatch,
 * then the colour.
 */
#include "ColorWell.h"

#include "kit/Palette.h"
#include "kit/Surfaces.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr QSize wellSize {38, 22};
constexpr double radius = 5, inset = 3, check = 4;

} // namespace

ColorWell::ColorWell(QWidget *parent)
    : QAbstractButton(parent)
    , m_color(kit::colour(kit::Colour::bright))
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void ColorWell::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QSize ColorWell::sizeHint() const
{
    return wellSize;
}

void ColorWell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a unit in, so that the 1-wide border pen falls wholly inside the widget.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(kit::colour(isDown() ? kit::Colour::accent : kit::Colour::separator), 1));
    painter.setBrush(kit::colour(kit::Colour::raised));
    painter.drawRoundedRect(outer, radius, radius);
    const QRectF swatch = outer.adjusted(inset, inset, -inset, -inset);
    QPainterPath clip;
    clip.addRoundedRect(swatch, radius - 2, radius - 2);
    // fillRect() fills square corners and this clip rounds them; the frame is drawn before it, or
    // it would be cut away.
    painter.setClipPath(clip);
    if (m_color.alphaF() < 1)
        kit::paintCheckerboard(painter, swatch, check);
    painter.fillRect(swatch, m_color);
}
