#include "BarListView.h"

BarListView::BarListView(QWidget *parent)
    : QListView(parent)
{
}

void BarListView::doItemsLayout()
{
    m_layoutPending = false;
    QListView::doItemsLayout();
}

void BarListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                              const QList<int> &roles)
{
    if (!m_layoutPending && topLeft == bottomRight && keepsHeight(topLeft)) {
        // Repaints the row and refreshes its open editor, as QListView would, without the layout.
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    m_layoutPending = true;
    QListView::dataChanged(topLeft, bottomRight, roles);
}

// The layout keeps each row's top; the row's rectangle takes the height its words need now.
bool BarListView::keepsHeight(const QModelIndex &index) const
{
    const QRect row = rectForIndex(index);
    if (!row.isValid())
        return false;
    const QModelIndex next = index.siblingAtRow(index.row() + 1);
    const int nextTop = next.isValid() ? rectForIndex(next).top() : contentsSize().height();
    return nextTop - row.top() == row.height() + spacing();
}
