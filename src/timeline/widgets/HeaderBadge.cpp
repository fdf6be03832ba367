/*
 * Draws a symbol with a short text beside it in a strip 11 points high and sizes the widget to
 * fit. setLook keeps what is shown and asks for a new layout only when the text differs, because
 * the text is the one part of the width that varies. sizeHint and paintEvent share the font and
 * the constants, so the width measured is the width drawn.
 */
#include "HeaderBadge.h"

#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/TypeScale.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

constexpr double badgeSymbolPoints = 8;
constexpr double spacing = 1;
constexpr double badgeHeight = 11;

QFont badgeFont()
{
    return kit::fontOfSize(8, kit::Weight::medium, kit::Face::mono);
}

} // namespace

HeaderBadge::HeaderBadge(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void HeaderBadge::setLook(const timeline::HeaderBadgeLook &look)
{
    if (look == m_look)
        return;
    const bool resized = look.text() != m_look.text();
    m_look = look;
    setToolTip(look.help);
    if (resized)
        updateGeometry();
    update();
}

double HeaderBadge::shownOpacity() const
{
    return m_look.dim ? 0.4 : 0.75;
}

QSize HeaderBadge::sizeHint() const
{
    const double text = QFontMetricsF(badgeFont()).horizontalAdvance(m_look.text());
    // Rounded up so the last glyph is not cut: a text 19.2 wide gives 8 + 1 + 19.2 = 28.2, hence
    // 29.
    return {int(std::ceil(badgeSymbolPoints + spacing + text)), int(badgeHeight)};
}

void HeaderBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QColor colour = kit::colour(kit::Colour::textSecondary);
    // Scales the palette colour's own alpha instead of replacing it: an alpha of 0.6 becomes 0.24
    // when dim.
    colour.setAlphaF(colour.alphaF() * shownOpacity());
    const QSizeF box(badgeSymbolPoints, badgeSymbolPoints);
    const QImage symbol = kit::Icons::image(m_look.symbol, box, colour, devicePixelRatioF());
    if (!symbol.isNull())
        painter.drawImage(QPointF(0, (badgeHeight - box.height()) / 2), symbol);
    painter.setFont(badgeFont());
    painter.setPen(colour);
    painter.drawText(
        QRectF(badgeSymbolPoints + spacing, 0, width() - badgeSymbolPoints - spacing, badgeHeight),
        Qt::AlignLeft | Qt::AlignVCenter, m_look.text());
}
