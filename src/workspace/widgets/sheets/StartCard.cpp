/*
 * Paints a checkable card directly instead of composing it from labels, so the height it reports
 * must match what it draws. bodyRect() ties the two together: heightForWidth() measures with it
 * and paintEvent() draws into it. Being checked changes colours only, never the size.
 */
#include "workspace/widgets/sheets/StartCard.h"
#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/Spacing.h"
#include "kit/Surfaces.h"
#include "kit/TypeScale.h"

#include <QPainter>

namespace {

constexpr int cardHorizontalPadding = 11;
constexpr int cardVerticalPadding = 9;
constexpr int cardSymbolFrame = 18;
constexpr int cardSpacing = 9;

QFont titleFont()
{
    return kit::font(kit::TextRole::callout, kit::Weight::semibold);
}

QFont bodyFont()
{
    return kit::font(kit::TextRole::subheadline, kit::Weight::regular);
}

} // namespace

// Without a focus policy, a click on the card leaves the keyboard focus where it was. The fixed
// vertical policy, with height following width, gives the card the height of its wrapped text and
// no more.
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
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// At a width of 240 the text starts at 11 + 18 + 9 = 38 and is 240 - 38 - 11 = 191 wide. The lower
// limit of 1 keeps the wrapping width positive on a very narrow card. The height of 1000 is only
// room to measure in; the result uses the measured height.
QRect StartCard::bodyRect(int width) const
{
    const int left = cardHorizontalPadding + cardSymbolFrame + cardSpacing;
    const int top = cardVerticalPadding + QFontMetrics(titleFont()).height() + 2;
    const int textWidth = std::max(1, width - left - cardHorizontalPadding);
    const QRect bounds
        = QFontMetrics(bodyFont()).boundingRect(QRect(0, 0, textWidth, 1000), Qt::TextWordWrap, m_body);
    return {left, top, textWidth, bounds.height()};
}

int StartCard::heightForWidth(int width) const
{
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a body at 30 with
    // height 28 has its bottom at 57, and the card becomes 57 + 1 + 9 = 67 high.
    return bodyRect(width).bottom() + 1 + cardVerticalPadding;
}

QSize StartCard::sizeHint() const
{
    return {240, heightForWidth(240)};
}

void StartCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = kit::colour(kit::Colour::accent);
    const bool selected = isChecked();
    const QColor fill
        = selected ? kit::colour(kit::Colour::accent, 0.14) : kit::colour(kit::Colour::bright, 0.04);
    const QColor border
        = selected ? kit::colour(kit::Colour::accent, 0.7) : kit::colour(kit::Colour::bright, 0.1);
    kit::paintCard(painter, rect(), kit::Spacing::radiusCard, fill, border);

    const QPixmap symbol = kit::Icons::pixmap(
        m_symbol, 14, selected ? accent : kit::colour(kit::Colour::textSecondary), devicePixelRatioF());
    // Centres the 14-pixel symbol in its 18-pixel column: 11 + (18 - 14) / 2 = 13.
    painter.drawPixmap(QPointF(cardHorizontalPadding + (cardSymbolFrame - 14) / 2.0, cardVerticalPadding + 1),
                       symbol);
    // Must stay the same sum as in bodyRect(), or title and body no longer line up.
    const int left = cardHorizontalPadding + cardSymbolFrame + cardSpacing;
    painter.setFont(titleFont());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(left, cardVerticalPadding, width() - left - cardHorizontalPadding,
                           QFontMetrics(titleFont()).height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
    painter.setFont(bodyFont());
    painter.setPen(kit::colour(kit::Colour::textSecondary));
    painter.drawText(bodyRect(width()), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_body);
}
