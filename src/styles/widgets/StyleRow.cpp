/*
 * Draws the rows of the styles list straight from the store, using the model index only for its
 * row number. contentAt() finds the style and content() turns it into what the row shows; paint()
 * then draws the item panel, the thumbnail, the lines of text and the check mark in that order.
 * thumbnailRect() and markRect() derive their places from the row's rectangle, and helpEvent()
 * uses the same markRect() as paint(), so the tooltip's area always matches the mark.
 */
#include "StyleRow.h"

#include "StyleThumbnail.h"
#include "kit/Icons.h"
#include "kit/TypeScale.h"
#include "styles/StyleStore.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int inset = 6;
constexpr int rowSpacing = 10;
constexpr int lineSpacing = 2;
constexpr int markSize = 16;
constexpr double favouriteScale = 3;

struct Line
{
    QString text;
    QFont font;
    double alpha;
};

// The name and the font line are always there, so the list has at least two lines; an empty
// summary is left out so that the rest is centred without a gap.
QList<Line> linesOf(const StyleRow::Content &content)
{
    QList<Line> lines {{content.name, kit::font(kit::TextRole::body), 1.0},
                       {content.fontLine, kit::font(kit::TextRole::subheadline), 0.6}};
    if (!content.summary.isEmpty())
        lines << Line {content.summary, kit::font(kit::TextRole::caption), 0.4};
    return lines;
}

QRect thumbnailRect(const QRect &row)
{
    const QPoint corner(row.left() + inset,
                        row.top() + (row.height() - StyleRow::thumbnailSize.height()) / 2);
    return {corner, StyleRow::thumbnailSize};
}

// QRect::right() is the last pixel inside the row, not the edge after it: in a row 300 wide from 0
// it is 299, so the mark starts at 277 and ends at 292.
QRect markRect(const QRect &row)
{
    return {row.right() - inset - markSize, row.center().y() - markSize / 2, markSize, markSize};
}

void paintLines(QPainter &painter, const QList<Line> &lines, const QRect &column, const QColor &ink)
{
    int height = 0;
    for (const Line &line : lines)
        height += QFontMetrics(line.font).height();
    height += lineSpacing * int(lines.size() - 1);
    int y = column.top() + (column.height() - height) / 2;
    for (const Line &line : lines) {
        const QFontMetrics metrics(line.font);
        QColor colour = ink;
        // Replaces whatever alpha the ink had, so the lines keep their relative strength on
        // selected rows too.
        colour.setAlphaF(float(line.alpha));
        painter.setFont(line.font);
        painter.setPen(colour);
        painter.drawText(QRect(column.left(), y, column.width(), metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(line.text, Qt::ElideRight, column.width()));
        y += metrics.height() + lineSpacing;
    }
}

} // namespace

// Only the thumbnail's style is scaled for centred rows; the name, font label and summary come
// from the style as stored.
StyleRow::Content StyleRow::content(const CaptionStyle &style, bool isDefault, bool centered)
{
    const QString prefix = isDefault ? QStringLiteral("Default · ") : QString();
    return {centered ? style.scaled(favouriteScale) : style,
            centered ? QStringLiteral("Aa") : QStringLiteral("Your caption"),
            style.name,
            prefix + style.fontLabel(),
            style.featureSummary(),
            isDefault};
}

StyleRow::StyleRow(const StyleStore &styles, bool centered, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_styles(styles)
    , m_centered(centered)
{
}

std::optional<StyleRow::Content> StyleRow::contentAt(const QModelIndex &index) const
{
    // The view's rows must be in the store's order. A row past the end of the store gives no
    // content, and paint() then draws nothing for it.
    if (!index.isValid() || index.row() >= m_styles.styles().size())
        return std::nullopt;
    const CaptionStyle &style = m_styles.styles().at(index.row());
    return content(style, m_styles.defaultStyleID() == style.id, m_centered);
}

void StyleRow::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const std::optional<Content> shown = contentAt(index);
    if (!shown)
        return;
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    // The text is cleared because the row draws its own lines; the style is asked for the panel
    // behind them only.
    panel.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);

    const bool selected = option.state & QStyle::State_Selected;
    const double scale = painter->device()->devicePixelRatioF();
    const QRect thumbnail = thumbnailRect(option.rect);
    painter->drawImage(
        thumbnail.topLeft(),
        StyleThumbnail::image(shown->thumbnailStyle, shown->sample, m_centered, thumbnailSize, scale));

    const int left = thumbnail.right() + 1 + rowSpacing;
    // The text stops before the mark, if there is one. In a row 300 wide the thumbnail ends at 50,
    // so the text starts at 61 and is 206 wide with the mark, 232 without.
    const int right = shown->marked ? markRect(option.rect).left() - rowSpacing : option.rect.right() - inset;
    const QColor ink
        = selected ? option.palette.color(QPalette::HighlightedText) : option.palette.color(QPalette::Text);
    paintLines(*painter, linesOf(*shown), QRect(left, option.rect.top(), right - left, option.rect.height()),
               ink);

    if (shown->marked) {
        // On a selected row the highlight colour is already the background, so the mark takes the
        // text's ink to stand out.
        const QColor tint = selected ? ink : option.palette.color(QPalette::Highlight);
        const QImage mark
            = kit::Icons::image(u"checkmark.circle.fill", QSizeF(markSize, markSize), tint, scale);
        if (!mark.isNull())
            painter->drawImage(markRect(option.rect).topLeft(), mark);
    }
}

QSize StyleRow::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The thumbnail alone sets the size, 57 x 92 with the insets; long text never widens a row,
    // since paintLines() elides it.
    return {thumbnailSize.width() + 2 * inset, thumbnailSize.height() + 2 * inset};
}

bool StyleRow::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                         const QModelIndex &index)
{
    const std::optional<Content> shown = contentAt(index);
    // Every other event, and a tooltip request away from the mark or on an unmarked row, goes to
    // the base class.
    if (event->type() != QEvent::ToolTip || !shown || !shown->marked
        || !markRect(option.rect).contains(event->pos()))
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), QStringLiteral("Default style"), view);
    return true;
}
