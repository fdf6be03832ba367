/*
 * Paints a checkable card with a symbol, a title and a wrapped body, whose height follows from its
 * width. bodyRect() is the shared geometry: heightForWidth() measures with it and paintEvent()
 * draws into it, so the room reserved matches the text drawn. The click and checked behaviour
 * comes from QAbstractButton, and the checked state selects the colours.
 */
#include "StartCard.h"

#include "WelcomeLook.h"

#include <QPainter>

namespace {

constexpr int horizontalPadding = 11;
constexpr int verticalPadding = 9;
constexpr int symbolFrame = 18;
constexpr int spacing = 9;

// Measuring and painting both take their fonts from these two functions; a font changed in just
// one place would cut or misplace the text.
QFont titleFont()
{
    return WelcomeLook::font(12, QFont::DemiBold);
}

QFont bodyFont()
{
    return WelcomeLook::font(11);
}

} // namespace

StartCard::StartCard(const QString &title, const QString &symbol, const QString &body, QWidget *parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_body(body)
{
    setText(title);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Layouts call heightForWidth() only when the size policy says so; without this flag the card
    // would keep the height hinted for 240.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The body starts right of the symbol column, at 11 + 18 + 9 = 38, and 2 below the title. A card
// 240 wide leaves 240 - 38 - 11 = 191 for the text; a very narrow card is held at 1, so the width
// never reaches zero or below.
QRect StartCard::bodyRect(int width) const
{
    const int left = horizontalPadding + symbolFrame + spacing;
    const int top = verticalPadding + QFontMetrics(titleFont()).height() + 2;
    const int textWidth = std::max(1, width - left - horizontalPadding);
    const QRect bounds
        = QFontMetrics(bodyFont()).boundingRect(QRect(0, 0, textWidth, 1000), Qt::TextWordWrap, m_body);
    return {left, top, textWidth, bounds.height()};
}

int StartCard::heightForWidth(int width) const
{
    // QRect::bottom() is top + height - 1, so the 1 restores the true lower edge before the
    // padding is added.
    return bodyRect(width).bottom() + 1 + verticalPadding;
}

QSize StartCard::sizeHint() const
{
    return {240, heightForWidth(240)};
}

void StartCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = palette().color(QPalette::Highlight);
    const bool selected = isChecked();
    QColor fill = selected ? accent : WelcomeLook::grey(1.0);
    // White at 4 % when unselected, the palette's highlight at 14 % when selected; the border goes
    // from 10 % to 70 % in the same way.
    fill.setAlphaF(selected ? 0.14 : 0.04);
    QColor border = selected ? accent : WelcomeLook::grey(1.0);
    border.setAlphaF(selected ? 0.7 : 0.1);
    WelcomeLook::paintCard(painter, rect(), 8, fill, border);

    const QPixmap symbol
        = WelcomeLook::symbol(m_symbol, 14, selected ? accent : WelcomeLook::secondary(), *this);
    // Centres the 14-wide symbol in its 18-wide column: 11 + (18 - 14) / 2 = 13 from the left.
    painter.drawPixmap(QPointF(horizontalPadding + (symbolFrame - 14) / 2.0, verticalPadding + 1), symbol);
    const int left = horizontalPadding + symbolFrame + spacing;
    painter.setFont(titleFont());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(
        QRect(left, verticalPadding, width() - left - horizontalPadding, QFontMetrics(titleFont()).height()),
        Qt::AlignLeft | Qt::AlignVCenter, text());
    painter.setFont(bodyFont());
    painter.setPen(WelcomeLook::secondary());
    painter.drawText(bodyRect(width()), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_body);
}
