/*
 * Paints a button by hand on top of QAbstractButton, which supplies the clicks and keeps the title
 * as its text(). sizeHint() and paintEvent() share the padding and symbol constants, so a change
 * to one of these alters both the height and the layout. In a paint the shortcut is placed before
 * the title, which is then cut to the width left over.
 */
#include "workspace/widgets/sidebar/WelcomeAction.h"
#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/Surfaces.h"
#include "kit/TypeScale.h"

#include <QPainter>

namespace {

constexpr int horizontalPadding = 10;
constexpr int verticalPadding = 8;
constexpr int symbolFrame = 20;
constexpr int spacing = 10;

} // namespace

WelcomeAction::WelcomeAction(const QString &title, const QString &symbol, const QString &shortcut,
                             QWidget *parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_shortcut(shortcut)
{
    setObjectName(QStringLiteral("WelcomeAction"));
    setText(title);
    setCursor(Qt::PointingHandCursor);
    // Neither a click nor the Tab key moves the keyboard focus to the button.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize WelcomeAction::sizeHint() const
{
    // The taller of symbol frame and title decides the height: a font 17 high gives 20 + 16 = 36,
    // one 24 high gives 40. The width of 200 is a preference, as the size policy lets the button
    // grow.
    const int line
        = std::max(symbolFrame, QFontMetrics(kit::font(kit::TextRole::body, kit::Weight::semibold)).height());
    return {200, line + 2 * verticalPadding};
}

void WelcomeAction::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    kit::paintCard(painter, rect(), 8, kit::colour(kit::Colour::fillSubtle));

    const QRect line
        = rect().adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    const QColor ink = palette().color(QPalette::WindowText);
    const QPixmap symbol = kit::Icons::pixmap(m_symbol, 14, ink, devicePixelRatioF());
    // The 14-wide symbol is centred across its 20-wide frame, so it starts 3 in from the padding,
    // at x = 13.
    painter.drawPixmap(QPointF(line.left() + (symbolFrame - 14) / 2.0, line.center().y() - 7 + 0.5), symbol);

    QRect rest = line.adjusted(symbolFrame + spacing, 0, 0, 0);
    painter.setFont(kit::font(kit::TextRole::subheadline, kit::Weight::regular));
    painter.setPen(kit::colour(kit::Colour::textTertiary));
    painter.drawText(rest, Qt::AlignRight | Qt::AlignVCenter, m_shortcut);
    // Must come before the font changes, as the shortcut is measured in the font it was drawn
    // with. In a button 200 wide `rest` starts 150 wide; a shortcut 40 wide leaves the title 150 −
    // 40 − 10 = 100.
    rest.setRight(rest.right() - painter.fontMetrics().horizontalAdvance(m_shortcut) - spacing);
    painter.setFont(kit::font(kit::TextRole::body, kit::Weight::semibold));
    painter.setPen(ink);
    painter.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, rest.width()));
}
