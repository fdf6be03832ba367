#pragma once

// How the rows of a styled menu are drawn in its list: a check column, then the row's image at its
// own size in a column as wide as the menu's widest image, then its title in its own font; a
// header in small semibold secondary text; the separator a thin line; the highlighted row on the
// selection colour. Fonts and colours are the kit's. The list draws through StyledMenuDelegate,
// which paints with paintStyledRow().
//
// Threads: main thread.

#include "StyledMenuRow.h"

#include <QStyledItemDelegate>

class QComboBox;

struct StyledRowPaint
{
    StyledMenuRow::Kind kind = StyledMenuRow::Kind::item;
    QString title;
    QFont font;
    QImage image;
    bool checked = false;
    bool highlighted = false;
    // The width the menu's widest image takes, so that every title starts in one column.
    double imageColumn = 0;
};

void paintStyledRow(QPainter &painter, const QRect &rect, const StyledRowPaint &row);
QSize styledRowSize(const StyledRowPaint &row);

// The rows of a pop-up's list, read from the model's roles; the row the combo box shows is checked
// as well as the rows that are checked themselves.
class StyledMenuDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit StyledMenuDelegate(QComboBox *combo);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    StyledRowPaint rowOf(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    QComboBox *m_combo;
};
