/*
 * Paints a pill-shaped switch from the button's enabled state, checked state and palette, while
 * QAbstractButton handles the clicks and flips the checked state.
 */
#include "SwitchButton.h"

#include <QPainter>

namespace {

constexpr QSize switchSize {30, 17};
constexpr double knobInset = 2, disabledOpacity = 0.45;

} // namespace

SwitchButton::SwitchButton(const QString &title, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(title);
    setObjectName(title);
    setAccessibleName(title);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Inside a constructor this virtual call runs this class's own sizeHint().
    setFixedSize(sizeHint());
}

QSize SwitchButton::sizeHint() const
{
    return switchSize;
}

void SwitchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(disabledOpacity);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid));
    painter.drawRoundedRect(track, radius, radius);
    // The 30 by 17 widget leaves a track of 29 by 16 from 0.5 to 29.5, so the knob is 12 wide and
    // its left edge sits at 2.5 when off and 15.5 when on.
    const double knob = track.height() - 2 * knobInset;
    const double x = isChecked() ? track.right() - knobInset - knob : track.left() + knobInset;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + knobInset, knob, knob));
}
