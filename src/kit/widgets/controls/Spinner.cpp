/*
 * Advances an angle on a timer that runs between the show and hide events, and repaints a
 * three-quarter arc from it.
 */
#include "kit/widgets/controls/Spinner.h"

#include "kit/Palette.h"

#include <QPainter>

namespace {

constexpr int side = 16;
constexpr int stepMs = 50;
constexpr int stepDegrees = 30;
const QColor arcColour = kit::colour(kit::Colour::textSecondary);

} // namespace

Spinner::Spinner(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(side, side);
    m_turn.setInterval(stepMs);
    connect(&m_turn, &QTimer::timeout, this, [this] {
        // Twelve steps make a turn, about 600 ms; 330 + 30 wraps to 0.
        m_angle = (m_angle + stepDegrees) % 360;
        update();
    });
}

void Spinner::showEvent(QShowEvent *)
{
    m_turn.start();
}

void Spinner::hideEvent(QHideEvent *)
{
    m_turn.stop();
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(arcColour, 2, Qt::SolidLine, Qt::RoundCap));
    // drawArc() counts sixteenths of a degree counter-clockwise, so the negated start turns the
    // arc clockwise.
    painter.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), -m_angle * 16, 270 * 16);
}
