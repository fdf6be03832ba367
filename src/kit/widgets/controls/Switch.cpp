/*
 * Paints a checkable button as a pill with a knob, reading the enabled, focus, checked and pressed
 * states anew at each paint; QAbstractButton does the toggling.
 */
#include "kit/widgets/controls/Switch.h"

#include "kit/Palette.h"

#include <QPainter>

namespace kit {

namespace {

constexpr QSize switchSize {30, 17};
constexpr double knobInset = 2, disabledOpacity = 0.45;

} // namespace

Switch::Switch(const QString &title, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(title);
    setObjectName(title);
    setAccessibleName(title);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

QSize Switch::sizeHint() const
{
    return switchSize;
}

void Switch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(disabledOpacity);
    // The half-pixel inset centres the 1-pixel focus ring on whole pixels and keeps it inside the
    // widget; the track becomes 29 by 16.
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = track.height() / 2;
    painter.setPen(hasFocus() ? QPen(colour(Colour::accent, 0.8), 1) : Qt::NoPen);
    const bool on = isChecked();
    painter.setBrush(colour(on ? (isDown() ? Colour::accentPressed : Colour::accent) : Colour::separator));
    painter.drawRoundedRect(track, radius, radius);
    const double knob = track.height() - 2 * knobInset;
    // The knob is 16 - 2 * 2 = 12 across, so x is 2.5 when off and 29.5 - 2 - 12 = 15.5 when on.
    const double x = on ? track.right() - knobInset - knob : track.left() + knobInset;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour(Colour::bright));
    painter.drawEllipse(QRectF(x, track.top() + knobInset, knob, knob));
}

} // namespace kit
