/*
 * Lays the project cards out in wrapped rows and turns mouse input into commands on the entries.
 * Resizing recomputes the cell size through sharedWidth(), columnCount() and layOut(); resizing,
 * scrolling and model resets all end in keepVisiblePosters(), which trims the cache once per event
 * loop turn. Clicks, hover and the context menu share the indexAt() override as their hit test.
 * The commands run as detached coroutines that hold a StatePointer and their own copy of the
 * entry, so they do not depend on the grid or its list while they wait.
 */
#include "workspace/widgets/projects/ProjectGrid.h"

#include "editor/state/EditorServices.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/StatePointer.h"
#include "kit/widgets/theme/ScrollAreas.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/desktop/FileReveal.h"
#include "platform/dialogs/DestructiveRole.h"
#include "platform/dialogs/DialogService.h"
#include "platform/process/Async.h"
#include "workspace/projects/ProjectCopies.h"
#include "workspace/projects/ProjectRenaming.h"
#include "workspace/projects/ProjectSaving.h"
#include "workspace/widgets/projects/PosterCache.h"
#include "workspace/widgets/projects/ProjectCardDelegate.h"
#include "workspace/widgets/projects/ProjectListModel.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace {

QCoro::Task<> openEntry(StatePointer state, Workspace::Entry entry)
{
    if (state)
        co_await openWorkspaceProject(*state, std::move(entry));
}

// The state is tested again after the wait, since it may have gone while the copy was being made.
QCoro::Task<> duplicateEntry(StatePointer state, Workspace::Entry entry)
{
    if (!state)
        co_return;
    const Result<std::optional<Workspace::Entry>> copied
        = co_await duplicateProject(*state, std::move(entry));
    if (state)
        showRefusal(*state, copied);
}

// An empty answer means the question was cancelled, and then nothing is renamed. The state is
// tested both before the dialog is asked for and after it closes.
QCoro::Task<> renameEntry(StatePointer state, Workspace::Entry entry, QString current)
{
    if (!state)
        co_return;
    const std::optional<QString> name = co_await editorServices(*state).dialogs().askText(TextRequest {
        QStringLiteral("Rename Project"), {}, QStringLiteral("Name"), current, QStringLiteral("Rename")});
    if (name && state)
        showRefusal(*state, renameProject(*state, entry, *name));
}

} // namespace

// The delegate takes references to the model and the cache, so both are created before it; the
// members are declared in that order. Without a `now` the system clock is used.
ProjectGrid::ProjectGrid(AppState &state, std::function<QDateTime()> now, QWidget *parent)
    : QListView(parent)
    , m_state(state)
    , m_model(new ProjectListModel(
          state, now ? std::move(now) : [] { return QDateTime::currentDateTime(); }, this))
    , m_posters(new PosterCache(this))
    , m_delegate(new ProjectCardDelegate(*m_model, *m_posters, [this] { return m_hovered; }, this))
{
    setObjectName(QStringLiteral("ProjectGrid"));
    setModel(m_model);
    setItemDelegate(m_delegate);
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, move events arrive only while a button is held, and hover would not follow
    // the pointer.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    kit::seeThrough(*this);
    kit::useThinScrollBars(*this);
    // One step of the scroll bar moves by a whole row, a card and the gap below it.
    verticalScrollBar()->setSingleStep(ProjectCardDelegate::cardHeight() + rowSpacing);

    connect(this, &QListView::clicked, this, [this](const QModelIndex &index) { open(index.row()); });
    // The whole viewport is repainted whichever path is ready; the delegate then fetches the
    // posters from the cache again.
    connect(m_posters, &PosterCache::ready, viewport(), qOverload<>(&QWidget::update));
    // The hovered row is a number into the old list and could mean another project in the new one.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        setHovered(std::nullopt);
        keepVisiblePosters();
    });
    layOut();
}

// The width the cells share, as QListView counts it: it keeps room for the vertical scroll bar
// whether or not it shows, and wraps a cell that reaches the last pixel, so cells filling the
// viewport's whole width would lose the last one of each row to the next.
int ProjectGrid::sharedWidth() const
{
    // For a viewport at most 600 wide and a scroll bar of 10, the cells share 589.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    return maximumViewportSize().width() - scrollBar - 1;
}

int ProjectGrid::columnCount() const
{
    // As many cards as fit with the spacing between them; the last needs none after it.
    const int card = ProjectCardDelegate::cardWidth;
    // With 589 to share this is (589 + 14) / (132 + 14) = 4 columns; a view too narrow for one
    // card still gets one.
    return std::max(1, (sharedWidth() + columnSpacing) / (card + columnSpacing));
}

void ProjectGrid::layOut()
{
    // Columns share the width; each card keeps its own width at its cell's leading edge.
    const int cellWidth = std::max(int(ProjectCardDelegate::cardWidth), sharedWidth() / columnCount());
    const QSize grid(cellWidth, ProjectCardDelegate::cardHeight() + rowSpacing);
    // Setting the grid size makes the view lay its items out again, which is spared when a resize
    // leaves the cells unchanged.
    if (gridSize() != grid)
        setGridSize(grid);
    keepVisiblePosters();
}

// Walks every row, so the cost grows with the list and not with the screen. The rectangles are in
// viewport coordinates and depend on the current scroll position.
QList<int> ProjectGrid::visibleRows() const
{
    QList<int> rows;
    const QRect shown = viewport()->rect();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (visualRect(m_model->index(row)).intersects(shown))
            rows.append(row);
    }
    return rows;
}

// In a cell 147 wide the 15 pixels to the right of the card give an invalid index, as does the gap
// below it.
QModelIndex ProjectGrid::indexAt(const QPoint &point) const
{
    const QModelIndex index = QListView::indexAt(point);
    if (!index.isValid() || !ProjectCardDelegate::cardRect(visualRect(index)).contains(point))
        return {};
    return index;
}

// The row must exist, as entry() does not check it for the caller. Open, Duplicate, Reveal and
// Move to Trash work on the entry copied here, so they still mean this project if the list is
// reset while the menu is open.
QMenu *ProjectGrid::makeContextMenu(int row)
{
    const Workspace::Entry entry = m_model->entry(row);
    const StatePointer state(&m_state);
    auto *menu = new QMenu(this);
    menu->addAction(QStringLiteral("Open"), menu, [state, entry] { Async::detach(openEntry(state, entry)); });
    menu->addAction(QStringLiteral("Rename…"), menu, [this, row] { rename(row); });
    menu->addAction(QStringLiteral("Duplicate"), menu,
                    [state, entry] { Async::detach(duplicateEntry(state, entry)); });
    const QString document = QDir(localPath(entry.folder)).filePath(QStringLiteral("project.json"));
    menu->addAction(QStringLiteral("Reveal in File Manager"), menu,
                    [document] { FileReveal::reveal(document); });
    menu->addSeparator();
    QAction *trash = menu->addAction(QStringLiteral("Move to Trash"), menu, [state, entry] {
        if (state)
            showRefusal(*state, trashProject(*state, entry));
    });
    DestructiveRole::mark(*trash);
    return menu;
}

void ProjectGrid::open(int row)
{
    if (row >= 0 && row < m_model->rowCount())
        Async::detach(openEntry(&m_state, m_model->entry(row)));
}

void ProjectGrid::rename(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    Async::detach(renameEntry(&m_state, m_model->entry(row), m_model->index(row).data().toString()));
}

void ProjectGrid::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, so that the columns are computed from the new viewport size.
    QListView::resizeEvent(event);
    layOut();
}

void ProjectGrid::mouseMoveEvent(QMouseEvent *event)
{
    QListView::mouseMoveEvent(event);
    const QModelIndex under = indexAt(event->position().toPoint());
    setHovered(under.isValid() ? std::optional<int>(under.row()) : std::nullopt);
}

bool ProjectGrid::viewportEvent(QEvent *event)
{
    // No move event follows once the pointer has left the viewport, so the last card would stay
    // highlighted.
    if (event->type() == QEvent::Leave)
        setHovered(std::nullopt);
    return QListView::viewportEvent(event);
}

void ProjectGrid::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex under = indexAt(event->pos());
    if (!under.isValid())
        return;
    QMenu *menu = makeContextMenu(under.row());
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void ProjectGrid::scrollContentsBy(int dx, int dy)
{
    // The base class moves the content first; the visible rows are then judged at the new
    // position.
    QListView::scrollContentsBy(dx, dy);
    keepVisiblePosters();
}

void ProjectGrid::setHovered(std::optional<int> row)
{
    // Moves within one card end here, without a repaint for each of them.
    if (m_hovered == row)
        return;
    m_hovered = row;
    viewport()->update();
}

void ProjectGrid::keepVisiblePosters()
{
    // Once per turn of the event loop, after the layout has settled.
    if (m_trimQueued)
        return;
    // Several scrolls or resizes in one turn share this one timer. The flag is cleared first when
    // it fires, so a later change can queue the next trim.
    m_trimQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_trimQueued = false;
        QSet<QString> shown;
        for (int row : visibleRows()) {
            if (const std::optional<QUrl> thumbnail = m_model->entry(row).thumbnail())
                shown.insert(thumbnail->toLocalFile());
        }
        m_posters->keepOnly(shown);
    });
}
