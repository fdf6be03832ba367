#include "ColorWell.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr QSize wellSize {38, 22};
constexpr double radius = 5, inset = 3, check = 4;

void paintCheckerboard(QPainter &painter, const QRectF &area)
{
    painter.fillRect(area, Qt::white);
    for (double y = area.top(); y < area.bottom(); y += check) {
        for (double x = area.left() + (int((y - area.top()) / check) % 2) * check; x < area.right();
             x += 2 * check)
            painter.fillRect(QRectF(x, y, check, check).intersected(area), QColor(0xcc, 0xcc, 0xcc));
    }
}

} // namespace

ColorWell::ColorWell(QWidget *parent)
    : QAbstractButton(parent)
    , m_color(Qt::white)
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
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(palette().color(isDown() ? QPalette::Highlight : QPalette::Mid), 1));
    painter.setBrush(palette().color(QPalette::Button));
    painter.drawRoundedRect(outer, radius, radius);
    const QRectF swatch = outer.adjusted(inset, inset, -inset, -inset);
    QPainterPath clip;
    clip.addRoundedRect(swatch, radius - 2, radius - 2);
    painter.setClipPath(clip);
    if (m_color.alphaF() < 1)
        paintCheckerboard(painter, swatch);
    painter.fillRect(swatch, m_color);
}
