/*
 * Paints an icon button of fixed size from the last look handed to setLook, and repaints only when
 * that look differs. Painting reads the look's own flag and not the button's checked state, so a
 * click changes nothing here until a new look arrives.
 */
#include "HeaderToggle.h"

#include "kit/Icons.h"
#include "kit/Palette.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double toggleSymbolPoints = 13;
constexpr double cornerRadius = 5;
constexpr double onFill = 0.18;
constexpr double offSymbol = 0.7;

} // namespace

HeaderToggle::HeaderToggle(QWidget *parent)
    : QAbstractButton(parent)
{
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void HeaderToggle::setLook(const timeline::HeaderToggleLook &look)
{
    if (look == m_look)
        return;
    m_look = look;
    setToolTip(look.help);
    update();
}

void HeaderToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = kit::colour(m_look.tint);
    if (m_look.on) {
        QPainterPath square;
        square.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
        QColor fill = tint;
        // Replaces the tint's alpha, whereas the off symbol below scales the alpha its colour
        // already has.
        fill.setAlphaF(onFill);
        painter.fillPath(square, fill);
    }
    QColor colour = m_look.on ? tint : kit::colour(kit::Colour::textSecondary);
    if (!m_look.on)
        colour.setAlphaF(colour.alphaF() * offSymbol);
    const QSizeF box(toggleSymbolPoints, toggleSymbolPoints);
    const QImage symbol = kit::Icons::image(m_look.symbol, box, colour, devicePixelRatioF());
    // A null image is skipped; otherwise it is centred, (22 - 13) / 2 = 4.5 points in from each
    // edge.
    if (!symbol.isNull())
        painter.drawImage(QPointF((side - box.width()) / 2, (side - box.height()) / 2), symbol);
}
