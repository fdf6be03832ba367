/*
 * Measures and paints the rows of a combo box's open list without the base delegate's drawing.
 * sizeHint() and paint() work from the same column widths, line gap and fonts, so a change in one
 * needs its match in the other, or words are cut short or overlap. The check mark follows the
 * combo box's current index at the time of painting, not the option or the model.
 */
#include "kit/widgets/popups/PopUpRows.h"

#include "kit/Palette.h"
#include "kit/Surfaces.h"
#include "kit/TypeScale.h"

#include <QComboBox>
#include <QPainter>

namespace kit {

namespace {

constexpr int checkColumn = 22, trailing = 16, minimumHeight = 22, verticalPadding = 6, lineGap = 1;
constexpr double highlightInset = 4, highlightRadius = 4;

QFont subtitleFont()
{
    return font(TextRole::caption);
}

QString subtitleOf(const QModelIndex &index)
{
    return index.data(popUpSubtitleRole).toString();
}

} // namespace

// The combo box is the parent as well as the source of the current row, so the delegate is
// destroyed along with it.
PopUpRowDelegate::PopUpRowDelegate(QComboBox *list)
    : QStyledItemDelegate(list)
    , m_list(list)
{
}

void PopUpRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRect rect = option.rect;
    const bool highlighted = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
    if (highlighted)
        paintCard(*painter, QRectF(rect).adjusted(highlightInset, 1, -highlightInset, -1), highlightRadius,
                  colour(Colour::selection));
    const QColor ink = colour(highlighted ? Colour::bright : Colour::text);
    // With no current row the index is -1, which matches no row, so nothing is checked.
    if (index.row() == m_list->currentIndex())
        paintCheckMark(*painter, QRectF(rect.left(), rect.top(), checkColumn, rect.height()).center(), ink);

    // Half the trailing room is kept here while sizeHint() asks for all of it, so a row at its
    // hinted width has 8 pixels to spare before its words are elided.
    const QRectF words(rect.left() + checkColumn, rect.top(), rect.width() - checkColumn - trailing / 2,
                       rect.height());
    const QFontMetricsF titleMetrics(option.font);
    const QString subtitle = subtitleOf(index);
    const QFontMetricsF subtitleMetrics(subtitleFont());
    const double wordsHeight
        = titleMetrics.height() + (subtitle.isEmpty() ? 0 : lineGap + subtitleMetrics.height());
    // Title and subtitle are centred as one block: with heights of 15 and 13 in a row of 35, the
    // block is 29 high and starts 3 below the row's top.
    QRectF line(words.left(), words.center().y() - wordsHeight / 2, words.width(), titleMetrics.height());
    painter->setFont(option.font);
    painter->setPen(ink);
    painter->drawText(
        line, Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, line.width()));
    if (!subtitle.isEmpty()) {
        line = QRectF(line.left(), line.bottom() + lineGap, line.width(), subtitleMetrics.height());
        painter->setFont(subtitleFont());
        painter->setPen(highlighted ? ink : colour(Colour::textSecondary));
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                          subtitleMetrics.elidedText(subtitle, Qt::ElideRight, line.width()));
    }
    painter->restore();
}

QSize PopUpRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QFontMetrics titleMetrics(option.font);
    const QString subtitle = subtitleOf(index);
    int width = titleMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
    int height = titleMetrics.height();
    if (!subtitle.isEmpty()) {
        const QFontMetrics subtitleMetrics(subtitleFont());
        width = std::max(width, subtitleMetrics.horizontalAdvance(subtitle));
        height += lineGap + subtitleMetrics.height();
    }
    // A title 15 high comes to 21 and is raised to 22; with a subtitle 13 high the sum is 15 + 1 +
    // 13 + 6 = 35.
    return {checkColumn + width + trailing, std::max(minimumHeight, height + verticalPadding)};
}

} // namespace kit
