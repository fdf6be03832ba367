#pragma once

// Draws a row of the Video sheet's media list: the kind symbol, the display name over where the
// file lives, its length and uses, and the export button at the trailing end. The button is only
// drawn; the list tells a click on it from a click on the row by exportButton(). Hovering the
// button says what it does; elsewhere the row's own tooltip ("Open <name>") shows.
//
// Threads: main thread.

#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

class MediaFileDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 34;

    explicit MediaFileDelegate(QWidget *view);

    // Where the export button of the item drawn in `item` lies.
    static QRect exportButton(const QRect &item);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    const QPixmap &symbol(const QString &name, int points) const;

    QWidget *m_view;
    QFont m_nameFont;
    QFont m_placeFont;
    QFont m_factsFont;
    mutable QHash<QString, QPixmap> m_symbols;
};
