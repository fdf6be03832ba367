/*
 * Lets a menu item carry two lines by packing them into its text with a newline, which itemText()
 * writes and the two overrides look for. sizeFromContents() has the base style measure the title
 * as an ordinary item and adds the subtitle's line; drawControl() takes the same amount off again
 * to find the title's part, so the two sums must stay in step. The base style still paints the
 * highlight and the check mark, and only the words are drawn here.
 */
#include "kit/widgets/popups/SubtitledMenuStyle.h"

#include "kit/Palette.h"
#include "kit/TypeScale.h"
#include "kit/widgets/theme/ThemeStyle.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace kit {

namespace {

// Where the application's style starts an item's text of one line (after the check column), and
// the border it leaves on the right.
constexpr int textLeft = 28, rightBorder = 19, lineGap = 1;

// Null sends the caller to the base style: for options of another type, for separators and
// submenus, and for text without a newline.
const QStyleOptionMenuItem *subtitledItem(const QStyleOption *option)
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item || item->menuItemType != QStyleOptionMenuItem::Normal
        || !item->text.contains(QLatin1Char('\n')))
        return nullptr;
    return item;
}

QFont subtitleFont()
{
    return font(TextRole::subheadline);
}

} // namespace

SubtitledMenuStyle::SubtitledMenuStyle()
    : QProxyStyle(makeThemeStyle())
{
}

// The title must hold no newline, since the first one marks where the subtitle starts. "R&D"
// becomes "R&&D"; the subtitle needs no doubling, as it is drawn without mnemonic handling.
QString SubtitledMenuStyle::itemText(const QString &title, const QString &subtitle)
{
    QString escaped = title;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&")) + QLatin1Char('\n') + subtitle;
}

QSize SubtitledMenuStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                           const QSize &contents, const QWidget *widget) const
{
    const QStyleOptionMenuItem *item = type == CT_MenuItem ? subtitledItem(option) : nullptr;
    if (!item)
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    const QString title = item->text.section(QLatin1Char('\n'), 0, 0);
    const QString subtitle = item->text.section(QLatin1Char('\n'), 1);
    const QFontMetrics titleMetrics(item->font);
    const QFontMetrics subtitleMetrics(subtitleFont());
    // The title's size stands in for `contents`, so the base style answers for one line. If that
    // is 120 by 22 and the subtitle is 150 by 13, the item becomes 28 + 150 + 19 = 197 wide and 22
    // + 13 + 1 = 36 high.
    const QSize oneLine = QProxyStyle::sizeFromContents(
        type, option, titleMetrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, title), widget);
    const int width
        = std::max(oneLine.width(), textLeft + subtitleMetrics.horizontalAdvance(subtitle) + rightBorder);
    return {width, oneLine.height() + subtitleMetrics.height() + lineGap};
}

void SubtitledMenuStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    const QStyleOptionMenuItem *item = element == CE_MenuItem ? subtitledItem(option) : nullptr;
    if (!item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QFont smaller = subtitleFont();
    const int titleHeight = item->rect.height() - QFontMetrics(smaller).height() - lineGap;

    // The highlight over the whole item, then the check mark as an item of one line would draw it,
    // centred on the two lines.
    QStyleOptionMenuItem background = *item;
    // Without text or a check the base style has just the item's background to paint.
    background.text.clear();
    background.checkType = QStyleOptionMenuItem::NotCheckable;
    QProxyStyle::drawControl(element, &background, painter, widget);
    if (item->checkType != QStyleOptionMenuItem::NotCheckable) {
        QStyleOptionMenuItem check = *item;
        check.text.clear();
        // Left selected, the check's shorter rectangle would get a highlight of its own over the
        // first.
        check.state &= ~State_Selected;
        check.rect.setHeight(titleHeight);
        check.rect.moveCenter(item->rect.center());
        QProxyStyle::drawControl(element, &check, painter, widget);
    }

    // A disabled item can be selected too, and then keeps its disabled colours.
    const bool selected = item->state & State_Selected && item->state & State_Enabled;
    const QPalette::ColorGroup group = item->state & State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QColor titleColour
        = item->palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    QColor subtitleColour
        = colour(item->state & State_Enabled ? Colour::textSecondary : Colour::textTertiary);
    // The secondary tone is meant for the plain background, so on the highlight the subtitle takes
    // the title's colour at three quarters strength.
    if (selected) {
        subtitleColour = titleColour;
        subtitleColour.setAlphaF(0.75f);
    }
    const QRect text = item->rect.adjusted(textLeft, 0, -rightBorder, 0);
    painter->save();
    painter->setFont(item->font);
    painter->setPen(titleColour);
    // Hiding mnemonics also turns the doubled ampersand back into one.
    painter->drawText(QRect(text.left(), text.top(), text.width(), titleHeight),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic | Qt::TextSingleLine,
                      item->text.section(QLatin1Char('\n'), 0, 0));
    painter->setFont(smaller);
    painter->setPen(subtitleColour);
    // The title is centred in its part, which leaves a gap beneath it; starting 3 pixels higher
    // draws the subtitle closer. In an item 36 high with a title part of 22, it starts at 19 and
    // has 17 to fill.
    painter->drawText(
        QRect(text.left(), text.top() + titleHeight - 3, text.width(), text.height() - titleHeight + 3),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item->text.section(QLatin1Char('\n'), 1));
    painter->restore();
}

} // namespace kit
