/*
 * Fixes the line's thickness and, for a positive length, its extent, then fills the whole widget
 * with the tone.
 */
#include "Divider.h"

#include "kit/Spacing.h"

#include <QPainter>

namespace kit {

Divider::Divider(Qt::Orientation orientation, int length, Colour tone, QWidget *parent)
    : QWidget(parent)
    , m_tone(tone)
{
    if (orientation == Qt::Horizontal) {
        setFixedHeight(Spacing::hairline);
        if (length > 0)
            setFixedWidth(length);
    } else {
        setFixedWidth(Spacing::hairline);
        if (length > 0)
            setFixedHeight(length);
    }
}

void Divider::paintEvent(QPaintEvent *)
{
    // The temporary painter ends with this statement, before the paint event returns.
    QPainter(this).fillRect(rect(), colour(m_tone));
}

} // namespace kit
