/*
 * Measures and paints the rows of a styled menu's list. The delegate turns a model index into a
 * StyledRowPaint through rowOf(), and both sizeHint() and paint() go through it, so a row is
 * measured and drawn from the same values. styledRowSize() and paintStyledRow() share the
 * constants below and imageColumnOf(); a change to the layout in one has to be matched in the
 * other, or titles are elided in rows that were measured to fit them. Nothing is cached between
 * calls: the model, the style option and the combo box's current index are read afresh.
 */
#include "StyledMenuDrawing.h"

#include "kit/Palette.h"
#include "kit/Surfaces.h"
#include "kit/TypeScale.h"

#include <QComboBox>
#include <QPainter>

namespace {

constexpr int checkColumn = 22, imageGap = 8, trailing = 16, minimumHeight = 22, verticalPadding = 6;
constexpr int separatorHeight = 9, highlightInset = 4, highlightRadius = 4;

QFont headerFont()
{
    return kit::font(kit::TextRole::subheadline, kit::Weight::semibold);
}

// An extra ("Edit Favorites…") is a command, not one of the named rows: it starts at the leading
// edge, under the images, rather than in the names' column.
double imageColumnOf(const StyledRowPaint &row)
{
    if (row.kind == StyledMenuRow::Kind::extra)
        return 0;
    // The row's own image is a lower bound, so a caller that leaves imageColumn at 0 still gets a
    // title that clears the image.
    return std::max(row.imageColumn, row.image.isNull() ? 0.0 : row.image.deviceIndependentSize().width());
}

} // namespace

void paintStyledRow(QPainter &painter, const QRect &rect, const StyledRowPaint &row)
{
    // Pen, brush, font and hints belong to the caller's painter, so each of the return paths below
    // has to pair this with a restore().
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
    if (row.kind == StyledMenuRow::Kind::separator) {
        painter.setPen(QPen(kit::colour(kit::Colour::separator), 1));
        const int y = rect.center().y();
        painter.drawLine(rect.left() + highlightInset, y, rect.right() - highlightInset, y);
        painter.restore();
        return;
    }
    if (row.kind == StyledMenuRow::Kind::header) {
        painter.setFont(headerFont());
        painter.setPen(kit::colour(kit::Colour::textSecondary));
        painter.drawText(rect.adjusted(checkColumn - 10, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         row.title);
        painter.restore();
        return;
    }
    QColor text = kit::colour(kit::Colour::text);
    if (row.highlighted) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kit::colour(kit::Colour::selection));
        painter.drawRoundedRect(QRectF(rect).adjusted(highlightInset, 1, -highlightInset, -1),
                                highlightRadius, highlightRadius);
        text = kit::colour(kit::Colour::bright);
    }
    if (row.checked)
        kit::paintCheckMark(painter, QRectF(rect.left(), rect.top(), checkColumn, rect.height()).center(),
                            text);
    qreal x = rect.left() + checkColumn;
    if (!row.image.isNull()) {
        const QSizeF size = row.image.deviceIndependentSize();
        painter.drawImage(QRectF(QPointF(x, rect.top() + (rect.height() - size.height()) / 2), size),
                          row.image);
    }
    if (const double column = imageColumnOf(row); column > 0)
        x += column + imageGap;
    painter.setFont(row.font);
    painter.setPen(text);
    // rect.right() is left + width - 1, so a row 138 wide, measured for a title 100 wide without
    // an image, gives the text 137 - 22 - 8 = 107: there are 7 to spare before eliding begins.
    const QRectF textRect(x, rect.top(), rect.right() - x - trailing / 2, rect.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(row.font).elidedText(row.title, Qt::ElideRight, textRect.width()));
    painter.restore();
}

QSize styledRowSize(const StyledRowPaint &row)
{
    // As narrow as the check column, so a separator does not decide how wide the list becomes.
    if (row.kind == StyledMenuRow::Kind::separator)
        return {checkColumn, separatorHeight};
    const QFont font = row.kind == StyledMenuRow::Kind::header ? headerFont() : row.font;
    const QFontMetrics metrics(font);
    const double column = imageColumnOf(row);
    const int width = checkColumn + qCeil(column) + (column > 0 ? imageGap : 0)
        + metrics.horizontalAdvance(row.title) + trailing;
    // An image 40 high gives a row of at least 46; a null image counts as 0 high and leaves the
    // decision to the font and the minimum.
    const int height = std::max({minimumHeight, metrics.height() + verticalPadding,
                                 qCeil(row.image.deviceIndependentSize().height()) + verticalPadding});
    return {width, height};
}

StyledMenuDelegate::StyledMenuDelegate(QComboBox *combo)
    : QStyledItemDelegate(combo)
    , m_combo(combo)
{
}

StyledRowPaint StyledMenuDelegate::rowOf(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    StyledRowPaint row;
    row.kind = static_cast<StyledMenuRow::Kind>(index.data(StyledMenuRow::kindRole).toInt());
    row.title = index.data(Qt::DisplayRole).toString();
    const QVariant font = index.data(Qt::FontRole);
    row.font = font.isValid() ? font.value<QFont>() : option.font;
    row.image = index.data(StyledMenuRow::imageRole).value<QImage>();
    row.checked
        = index.data(Qt::CheckStateRole).toInt() == Qt::Checked || index.row() == m_combo->currentIndex();
    row.highlighted = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
    // Scans column 0 of the whole model, since the column has to fit the widest image: with images
    // 40 and 64 wide, item titles start 22 + 64 + 8 = 94 from the left, in rows without an image
    // too.
    for (int other = 0; other < index.model()->rowCount(); ++other) {
        const QImage image = index.model()->index(other, 0).data(StyledMenuRow::imageRole).value<QImage>();
        if (!image.isNull())
            row.imageColumn = std::max(row.imageColumn, image.deviceIndependentSize().width());
    }
    return row;
}

void StyledMenuDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    paintStyledRow(*painter, option.rect, rowOf(option, index));
}

QSize StyledMenuDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return styledRowSize(rowOf(option, index));
}
