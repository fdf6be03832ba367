#pragma once

// How the rows of a styled menu are drawn, the same in a pop-up's list and in a pull-down's QMenu:
// a check column, then the row's image at its own size in a column as wide as the menu's widest
// image, then its title in its own font; a header in small semibold secondary text; the separator
// a thin line; the highlighted row on the selection colour. Fonts and colours are the kit's. The
// pop-up's list draws through StyledMenuDelegate, the QMenu through StyledMenuStyle; both paint
// with paintStyledRow().
//
// Threads: main thread.

#include "StyledMenuRow.h"

#include <QHash>
#include <QProxyStyle>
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

// The look of a pull-down's QMenu. A menu item's style option carries its icon but not its action,
// so the images are looked up by the icon's cache key; a disabled action is a header.
class StyledMenuStyle : public QProxyStyle
{
    Q_OBJECT

public:
    StyledMenuStyle();

    void setImages(QHash<qint64, QImage> images);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;

private:
    // `widget` is the menu, where the row's action tells an extra from an item.
    StyledRowPaint rowOf(const QStyleOption *option, const QWidget *widget) const;

    QHash<qint64, QImage> m_images;
    double m_imageColumn = 0;
};
