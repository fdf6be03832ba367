/*
 * Paints a fixed-size round button in one colour and repaints it when its selected flag flips.
 * That flag is separate from the button's own checked state, and a click does not change it here:
 * the owner calls setSelected().
 */
#include "ColorSwatch.h"

#include "kit/DocumentColour.h"
#include "kit/Palette.h"

#include <QPainter>

namespace {

constexpr double disc = 18, ringOutset = 3, rimOpacity = 0.25, rimWidth = 1, ringWidth = 2;

} // namespace

ColorSwatch::ColorSwatch(const RGBAColor &color, QWidget *parent)
    : QAbstractButton(parent)
    , m_color(color)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(sizeHint());
}

void ColorSwatch::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

QSize ColorSwatch::sizeHint() const
{
    // 18 + 2 * 3 = 24: the ring's room is kept while unselected too, so selecting does not shift
    // the layout.
    const int side = int(disc + 2 * ringOutset);
    return {side, side};
}

void ColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(rect());
    const QRectF inner = outer.adjusted(ringOutset, ringOutset, -ringOutset, -ringOutset);
    painter.setPen(Qt::NoPen);
    QColor fill = kit::documentColour(m_color);
    fill.setAlphaF(1);
    painter.setBrush(fill);
    painter.drawEllipse(inner);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kit::colour(kit::Colour::text, rimOpacity), rimWidth));
    // A pen straddles its path, so going in by half its width keeps the whole rim inside the disc.
    painter.drawEllipse(inner.adjusted(rimWidth / 2, rimWidth / 2, -rimWidth / 2, -rimWidth / 2));
    if (m_selected) {
        painter.setPen(QPen(kit::colour(kit::Colour::accent), ringWidth));
        // Covers the outer 2 of the 3 points of margin, which leaves a 1-point gap round the disc.
        painter.drawEllipse(outer.adjusted(ringWidth / 2, ringWidth / 2, -ringWidth / 2, -ringWidth / 2));
    }
}
