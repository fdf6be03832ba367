#pragma once

// The bar list: a one-column item view that keeps its own row tops and repaints no more than a
// change uncovers.
//
// A row is as wide as the viewport and as tall as its delegate says; rows follow one another
// with no gap. The tops are kept as running sums of the heights, so a row that changes its height
// moves only the tops below it, and the pixels of the rows below move with them: a keystroke
// that wraps the words onto another line paints that row and the strip the move uncovers, never
// the list. A paint covers each dirty rectangle alone, so a scroll that uncovers one row beside a
// change far from it does not paint every row between them.
//
// Invariants
// - The tops hold one entry per row and one past the last, or none before the first layout; a
//   row outside them has no rectangle, so a model change seen before the layout is harmless.
// - Inserted and removed rows, a reset and a new width lay every row out again: those are rare
//   against typing and playing, and the heights are cached by the delegate.
//
// Threads: main thread.

#include <QAbstractItemView>
#include <QList>

class BarListView : public QAbstractItemView
{
    Q_OBJECT

public:
    explicit BarListView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    void doItemsLayout() override;
    void reset() override;

protected:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = {}) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int rowCount() const;
    int contentHeight() const;
    // The row at a height of the content, clamped to the rows there are; -1 for no rows.
    int rowAt(int contentY) const;
    int measure(const QStyleOptionViewItem &option, int row) const;
    // Measures the changed rows again and moves the rows below by what they gained or lost.
    void remeasure(int first, int last);
    // Moves the pixels below content height `y` by `delta`, as the rows there moved.
    void shiftBelow(int y, int delta);
    QList<int> rowsIn(const QRegion &region) const;

    QList<int> m_tops;
    int m_laidWidth = -1;
};
