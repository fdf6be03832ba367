#pragma once

// The workspace's videos as a grid of cards: a list view over the ProjectListModel whose columns
// are at least 132 wide, and wide enough for a card's line of facts, 14 apart, filling the width,
// with the cards at the leading edge of their cells. Only the cards on screen are painted, and only their
// posters are kept (PosterCache): the rest are dropped whenever the view scrolls, resizes or the list
// changes.
//
// A click on a card opens its video (openWorkspaceProject, which first settles unsaved changes);
// a right click offers "Open", "Rename…", "Duplicate", "Reveal in File Manager" and "Move to
// Trash", which asks nothing. Renaming asks for the name through the dialog service, prefilled with
// the current one; a cancelled question changes nothing. The commands report their own failures in
// the editor state's error message; the grid adds none.
//
// Threads: main thread; posters are decoded on the cache's pool.

#include <QListView>

#include <functional>
#include <optional>

class AppState;
class PosterCache;
class ProjectCardDelegate;
class ProjectListModel;
class QMenu;

class ProjectGrid : public QListView
{
    Q_OBJECT

public:
    static constexpr int columnSpacing = 14;
    static constexpr int rowSpacing = 14;

    // `state` must outlive the grid. `now` gives the moment the cards' ages are counted from.
    explicit ProjectGrid(AppState &state, std::function<QDateTime()> now = {}, QWidget *parent = nullptr);

    ProjectListModel &projects() const { return *m_model; }
    PosterCache &posters() const { return *m_posters; }
    // The row of the card under the pointer.
    std::optional<int> hoveredRow() const { return m_hovered; }
    // The rows whose cells are at least partly on screen, in order.
    QList<int> visibleRows() const;
    int columnCount() const;

    // The card's context menu; the caller owns it.
    QMenu *makeContextMenu(int row);

    // Only a card's own rectangle is its hit area, not the rest of its cell.
    QModelIndex indexAt(const QPoint &point) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int sharedWidth() const;
    void layOut();
    void setHovered(std::optional<int> row);
    void keepVisiblePosters();
    void open(int row);
    void rename(int row);

    AppState &m_state;
    ProjectListModel *m_model;
    PosterCache *m_posters;
    ProjectCardDelegate *m_delegate;
    std::optional<int> m_hovered;
    bool m_trimQueued = false;
};
