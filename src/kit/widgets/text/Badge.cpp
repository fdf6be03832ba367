/*
 * Draws a label's text over a filled capsule, with the padding added to the label's own size hint
 * and shared out by centring.
 */
#include "kit/widgets/text/Badge.h"

#include "kit/Surfaces.h"
#include "kit/widgets/text/Labels.h"

#include <QPainter>

namespace kit {

namespace {

constexpr int paddingX = 5, paddingY = 1;
constexpr double fillOpacity = 0.15;

QColor faded(QColor colour)
{
    // Scales the alpha the colour already has: 1.0 becomes 0.15, and 0.5 becomes 0.075.
    colour.setAlphaF(float(colour.alphaF() * fillOpacity));
    return colour;
}

} // namespace

Badge::Badge(const QString &text, const QColor &ink, QWidget *parent)
    : Badge(text, ink, faded(ink), parent)
{
}

Badge::Badge(const QString &text, const QColor &ink, const QColor &fill, QWidget *parent)
    : QLabel(text, parent)
    , m_fill(fill)
{
    setTextFormat(Qt::PlainText);
    setFont(kit::font(TextRole::small, Weight::semibold));
    setTextColour(*this, ink);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize Badge::sizeHint() const
{
    return QLabel::sizeHint() + QSize(2 * paddingX, 2 * paddingY);
}

QSize Badge::minimumSizeHint() const
{
    return sizeHint();
}

void Badge::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRectF capsule(rect());
    // A radius of half the height makes the ends half circles.
    paintCard(painter, capsule, capsule.height() / 2, m_fill);
    // Ended before QLabel paints, since a widget takes only one active painter at a time.
    painter.end();
    QLabel::paintEvent(event);
}

} // namespace kit
