/*
 * Stacks rows of differing height by keeping their tops as running sums in m_tops, from which hit
 * testing, scrolling, selection and painting all take their geometry. doItemsLayout() rebuilds the
 * sums when rows or the width change; dataChanged() instead uses remeasure(), which corrects them
 * in place and moves pixels already painted. The tops count from the start of the content, and
 * subtracting verticalOffset(), the scroll bar's value, gives viewport positions.
 * updateGeometries() derives the scroll range from the last top, so it has to follow each change
 * of the sums.
 */
#include "BarListView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

BarListView::BarListView(QWidget *parent)
    : QAbstractItemView(parent)
{
}

void BarListView::setModel(QAbstractItemModel *model)
{
    // Layout hangs on rowsRemoved because the base class's own hook runs before the removal, when
    // the model still counts the rows. The former model is disconnected so that its removals no
    // longer lay out this view.
    if (this->model())
        disconnect(this->model(), &QAbstractItemModel::rowsRemoved, this, &BarListView::doItemsLayout);
    QAbstractItemView::setModel(model);
    if (model)
        connect(model, &QAbstractItemModel::rowsRemoved, this, &BarListView::doItemsLayout);
    doItemsLayout();
}

int BarListView::rowCount() const
{
    // Three rows have four tops. Before the first layout the list is empty, and the lower bound
    // turns -1 into 0.
    return std::max(0, int(m_tops.size()) - 1);
}

int BarListView::contentHeight() const
{
    return m_tops.isEmpty() ? 0 : m_tops.last();
}

int BarListView::rowAt(int contentY) const
{
    if (rowCount() == 0)
        return -1;
    // Finds the first top beyond contentY; the row before it holds that height. With tops 0, 20,
    // 50, height 19 gives row 0, height 20 gives row 1, and height 70 runs past the end and is
    // clamped to row 1.
    const auto after = std::upper_bound(m_tops.begin(), m_tops.end(), contentY);
    return std::clamp(int(after - m_tops.begin()) - 1, 0, rowCount() - 1);
}

QRect BarListView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    return {0, m_tops.at(row) - verticalOffset(), viewport()->width(), m_tops.at(row + 1) - m_tops.at(row)};
}

QModelIndex BarListView::indexAt(const QPoint &point) const
{
    const int y = point.y() + verticalOffset();
    // The bounds are tested here because rowAt() clamps: a click in the empty space under the last
    // row would otherwise hit that row.
    if (!model() || y < 0 || y >= contentHeight() || point.x() < 0 || point.x() >= viewport()->width())
        return {};
    return model()->index(rowAt(y), 0, rootIndex());
}

void BarListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.parent() != rootIndex() || index.row() >= rowCount())
        return;
    const int top = m_tops.at(index.row()), bottom = m_tops.at(index.row() + 1);
    const int shown = viewport()->height(), current = verticalOffset();
    int value = current;
    switch (hint) {
    case PositionAtTop:
        value = top;
        break;
    case PositionAtBottom:
        value = bottom - shown;
        break;
    case PositionAtCenter:
        value = (top + bottom - shown) / 2;
        break;
    // With 100 pixels shown from 0, a row from 90 to 130 scrolls to 30, just enough to show its
    // bottom. A row from 90 to 230 does not fit, so the minimum picks 90 and its top stays in
    // view.
    case EnsureVisible:
        if (top < current)
            value = top;
        else if (bottom > current + shown)
            value = std::min(top, bottom - shown);
        break;
    }
    verticalScrollBar()->setValue(value);
}

int BarListView::measure(const QStyleOptionViewItem &option, int row) const
{
    const QModelIndex index = model()->index(row, 0, rootIndex());
    // An invalid size hint has height -1. Cutting it to 0 keeps the tops from ever decreasing,
    // which the binary search in rowAt() relies on.
    return std::max(0, itemDelegateForIndex(index)->sizeHint(option, index).height());
}

void BarListView::doItemsLayout()
{
    // Recorded before the base class runs, as a scroll bar that appears or goes can change the
    // width, and resizeEvent() compares against this value.
    m_laidWidth = viewport()->width();
    const int count = model() ? model()->rowCount(rootIndex()) : 0;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    m_tops.resize(count + 1);
    m_tops[0] = 0;
    for (int row = 0; row < count; ++row)
        m_tops[row + 1] = m_tops[row] + measure(option, row);
    // Comes last because the base class calls updateGeometries(), which needs the finished sums,
    // and schedules the repaint.
    QAbstractItemView::doItemsLayout();
}

void BarListView::reset()
{
    // Goes first, since it resets the root index whose rows the layout then counts.
    QAbstractItemView::reset();
    doItemsLayout();
}

void BarListView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    doItemsLayout();
}

void BarListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                              const QList<int> &roles)
{
    if (topLeft.isValid() && bottomRight.isValid() && topLeft.parent() == rootIndex()) {
        // A differing count means the tops lag behind the model; remeasure() would then use row
        // numbers that m_tops may not hold.
        if (rowCount() != model()->rowCount(rootIndex()))
            doItemsLayout();
        else
            remeasure(topLeft.row(), bottomRight.row());
    }
    // Follows the new measuring so that the base class's repaint finds the row's new rectangle.
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void BarListView::remeasure(int first, int last)
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    bool moved = false;
    for (int row = first; row <= last; ++row) {
        // With tops 0, 20, 50, a first row growing to 30 gives a delta of 10 and tops 0, 30, 60.
        // Rows whose height stays the same cost only the measuring.
        const int delta = measure(option, row) - (m_tops.at(row + 1) - m_tops.at(row));
        if (delta == 0)
            continue;
        // Taken before the tops move, as the pixels of the rows below still stand there.
        const int oldBottom = m_tops.at(row + 1);
        for (qsizetype below = row + 1; below < m_tops.size(); ++below)
            m_tops[below] += delta;
        if (first == last)
            shiftBelow(oldBottom, delta);
        moved = true;
    }
    if (!moved)
        return;
    // Several rows moving at once are rare (a lock, an outside edit of many bars): paint them all.
    if (first != last)
        viewport()->update();
    // Must follow shiftBelow(): a shorter range can change the scroll value, and the pixels have
    // to be moved with the offset they were painted at.
    updateGeometries();
}

void BarListView::shiftBelow(int y, int delta)
{
    const int at = y - verticalOffset();
    // The area must cover both the old and the new place of the pixels. If they start at 50 and
    // move by -20, it begins at 30; moving by +20, it begins at 50 and the strip from 50 to 70 is
    // uncovered. A start above the viewport is cut to 0.
    const int top = std::max(0, std::min(at, at + delta));
    if (top >= viewport()->height())
        return;
    viewport()->scroll(0, delta, QRect(0, top, viewport()->width(), viewport()->height() - top));
}

QModelIndex BarListView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int count = rowCount();
    const QModelIndex current = currentIndex();
    if (count == 0 || !model())
        return {};
    // Without a current row this is -1, so moving down gives row 0, and moving up gives -2, which
    // the clamp at the end also turns into row 0.
    const int row = current.isValid() ? std::min(current.row(), count - 1) : -1;
    const int page = viewport()->height();
    int next = row;
    switch (action) {
    case MoveUp:
    case MovePrevious:
        next = row - 1;
        break;
    case MoveDown:
    case MoveNext:
        next = row + 1;
        break;
    case MoveHome:
        next = 0;
        break;
    case MoveEnd:
        next = count - 1;
        break;
    case MovePageUp:
        next = row < 0 ? 0 : rowAt(m_tops.at(row) - page);
        break;
    case MovePageDown:
        next = row < 0 ? 0 : rowAt(m_tops.at(row) + page);
        break;
    case MoveLeft:
    case MoveRight:
        return current;
    }
    return model()->index(std::clamp(next, 0, count - 1), 0, rootIndex());
}

int BarListView::horizontalOffset() const
{
    return 0;
}

int BarListView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

bool BarListView::isIndexHidden(const QModelIndex &) const
{
    return false;
}

void BarListView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel())
        return;
    const QRect area = rect.normalized().translated(0, verticalOffset());
    // An empty selection still passes the command on, so a drag or click beside the rows can clear
    // what was selected. The test is needed because rowAt() would clamp to the nearest row.
    if (rowCount() == 0 || area.top() >= contentHeight() || area.bottom() < 0) {
        selectionModel()->select(QItemSelection(), command);
        return;
    }
    selectionModel()->select(QItemSelection(model()->index(rowAt(area.top()), 0, rootIndex()),
                                            model()->index(rowAt(area.bottom()), 0, rootIndex())),
                             command);
}

QRegion BarListView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    for (const QItemSelectionRange &range : selection) {
        if (!range.isValid() || range.parent() != rootIndex() || range.top() >= rowCount())
            continue;
        const int bottom = std::min(range.bottom(), rowCount() - 1);
        // Rows touch without gaps, so one rectangle between two tops covers a whole range.
        region += QRect(0, m_tops.at(range.top()) - verticalOffset(), viewport()->width(),
                        m_tops.at(bottom + 1) - m_tops.at(range.top()));
    }
    return region & viewport()->rect();
}

void BarListView::updateGeometries()
{
    const int shown = viewport()->height();
    verticalScrollBar()->setPageStep(shown);
    verticalScrollBar()->setSingleStep(fontMetrics().lineSpacing());
    // Content of 500 with 200 shown scrolls from 0 to 300; content that fits gives 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, contentHeight() - shown));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

// The viewport is opaque, so its pixels move and only what the scroll uncovers is painted.
void BarListView::scrollContentsBy(int dx, int dy)
{
    viewport()->scroll(dx, dy);
}

QList<int> BarListView::rowsIn(const QRegion &region) const
{
    QList<int> rows;
    const int offset = verticalOffset();
    for (const QRect &rect : region) {
        // A strip below the last row is skipped, as rowAt() would clamp it to that row and paint
        // it needlessly.
        if (rowCount() == 0 || rect.top() + offset >= contentHeight())
            continue;
        for (int row = rowAt(rect.top() + offset), last = rowAt(rect.bottom() + offset); row <= last; ++row)
            rows.append(row);
    }
    // Rectangles side by side can touch the same row; without this it would be painted more than
    // once.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void BarListView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex current = currentIndex();
    for (const int row : rowsIn(event->region())) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        // A fresh copy per row, so the selected and focus states set below do not carry over to
        // the next one.
        QStyleOptionViewItem item = option;
        item.rect = visualRect(index);
        if (selectionModel() && selectionModel()->isSelected(index))
            item.state |= QStyle::State_Selected;
        if (index == current && hasFocus())
            item.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, item, index);
    }
}

void BarListView::resizeEvent(QResizeEvent *event)
{
    QAbstractItemView::resizeEvent(event);
    // The rows wrap their words, so another width gives other heights.
    if (viewport()->width() != m_laidWidth)
        doItemsLayout();
}
