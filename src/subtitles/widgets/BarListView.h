#pragma once

// The bar list: a QListView that lays its rows out again only when a row's height changes.
//
// QListView lays out every row again after any change of an item's data: on a long list each
// keystroke in a field and each playhead tick measured every row and repainted the whole
// viewport. Here a single row that keeps its height is repainted alone; a row that grows or
// shrinks, or a change of several rows, is laid out as QListView does. Several changes in a row
// share one pending layout, so a change of many bars is laid out once.
//
// Threads: main thread.

#include <QListView>

class BarListView : public QListView
{
    Q_OBJECT

public:
    explicit BarListView(QWidget *parent = nullptr);

    void doItemsLayout() override;

protected:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = {}) override;

private:
    // Whether the row's words still fit the space the last layout gave it.
    bool keepsHeight(const QModelIndex &index) const;

    bool m_layoutPending = false;
};
