/*
 * Shows a track's bars in a list and ties that list to the shared state in both directions. The
 * state's selected caption drives the list through followSelection(), and a choice in the list
 * goes back through rowChosen(), with m_syncing keeping the first from setting off the second.
 * Mouse presses are caught at the list's viewport and sent by position to seeking, the bar's menu
 * or editing. The hint, the empty message and the visible page are brought up to date together in
 * refreshHeader().
 */
#include "SubtitleSidebar.h"

#include "BarListView.h"
#include "BarMenus.h"
#include "BarRowDelegate.h"
#include "BarRowLayout.h"
#include "SubtitleBarModel.h"
#include "SubtitleSidebarTexts.h"
#include "editor/commands/CaptionBarEdits.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SelectionState.h"
#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/widgets/Divider.h"
#include "kit/widgets/controls/NoteEdit.h"
#include "kit/widgets/text/Labels.h"
#include "media/Preview.h"
#include "subtitles/CaptionCommands.h"
#include "subtitles/SubtitleState.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

SubtitleSidebar::SubtitleSidebar(AppState &state, const QUuid &trackID, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_trackID(trackID)
    , m_model(new SubtitleBarModel(state, trackID, this))
{
    setObjectName(QStringLiteral("SubtitleSidebar"));
    setFixedWidth(width);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kit::colour(kit::Colour::panel));
    setPalette(palette);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header());
    column->addWidget(new kit::Divider(Qt::Horizontal, 0, kit::Colour::fill, this));
    m_stack = new QStackedLayout;
    // Page 0 is the empty message and page 1 the list; refreshHeader() and emptyMessage() count on
    // this order.
    m_stack->addWidget(emptyState());
    m_stack->addWidget(barList());
    column->addLayout(m_stack, 1);

    // The model connected to the project in its own constructor, before this. Qt calls slots in
    // the order they were connected, so refreshHeader() reads the row count after the model has
    // taken in the change.
    for (ObservedSignals *field : std::initializer_list<ObservedSignals *> {
             &documentState(state).project, &subtitleState(state).transcribingTrackID,
             &subtitleState(state).transcriptionStatus})
        connect(field, &ObservedSignals::changed, this, &SubtitleSidebar::refreshHeader);
    connect(&selectionState(state).selectedCaption, &ObservedSignals::changed, this,
            &SubtitleSidebar::followSelection);
    connect(m_model, &SubtitleBarModel::activeBarChanged, this, &SubtitleSidebar::activeBarChanged);
    connect(m_model, &SubtitleBarModel::lockChanged, m_delegate, &BarRowDelegate::dropField);
    // setModel() gives the view a new selection model, so this connection has to come after
    // barList() has set the model.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SubtitleSidebar::rowChosen);
    refreshHeader();
    followSelection();
}

QWidget *SubtitleSidebar::header()
{
    auto *header = new QWidget(this);
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(2);
    QLabel *title
        = kit::makeLabel(QStringLiteral("Bars"), kit::TextRole::headline, kit::Colour::text, header);
    m_hint = kit::makeNote({}, kit::TextRole::caption, kit::Colour::textSecondary, header);
    m_hint->setObjectName(QStringLiteral("SidebarHint"));
    column->addWidget(title);
    column->addWidget(m_hint);
    return header;
}

QWidget *SubtitleSidebar::emptyState()
{
    auto *empty = new QWidget(this);
    auto *column = new QVBoxLayout(empty);
    column->setSpacing(10);
    column->addStretch(1);
    auto *symbol = new QLabel(empty);
    symbol->setPixmap(kit::Icons::pixmap(u"captions.bubble", 30, kit::colour(kit::Colour::textTertiary),
                                         devicePixelRatioF()));
    symbol->setAlignment(Qt::AlignCenter);
    m_empty = kit::makeNote({}, kit::TextRole::callout, kit::Colour::textSecondary, empty);
    m_empty->setObjectName(QStringLiteral("EmptyMessage"));
    m_empty->setAlignment(Qt::AlignCenter);
    column->addWidget(symbol);
    column->addWidget(m_empty);
    column->addStretch(1);
    return empty;
}

BarListView *SubtitleSidebar::barList()
{
    m_list = new BarListView(this);
    m_list->setObjectName(QStringLiteral("BarList"));
    m_list->setModel(m_model);
    m_delegate = new BarRowDelegate(m_state, *m_model, *m_list);
    m_list->setItemDelegate(m_delegate);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFrameShape(QFrame::NoFrame);
    // The list fills itself with the sidebar's ground: an opaque viewport scrolls by moving its
    // pixels and painting only the rows uncovered. A palette, not a style sheet: a style sheet
    // would run every row's paint through the style sheet engine.
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, kit::colour(kit::Colour::panel));
    m_list->setPalette(palette);
    m_list->viewport()->setAutoFillBackground(true);
    // An item view gets its mouse and context menu events at the viewport, so the filter goes
    // there and not on the list.
    m_list->viewport()->installEventFilter(this);
    return m_list;
}

QString SubtitleSidebar::hint() const
{
    return m_hint->text();
}

std::optional<QString> SubtitleSidebar::emptyMessage() const
{
    if (m_stack->currentIndex() != 0)
        return std::nullopt;
    return m_empty->text();
}

void SubtitleSidebar::refreshHeader()
{
    const Track *track = documentState(m_state).project().track(m_trackID);
    m_hint->setText(
        subtitleSidebarHint(m_model->rowCount(), m_model->locked(), track ? track->name : QString()));
    m_empty->setText(subtitleEmptyMessage(m_state));
    m_stack->setCurrentIndex(m_model->rowCount() == 0 ? 0 : 1);
}

void SubtitleSidebar::followSelection()
{
    const std::optional<QUuid> selected = selectionState(m_state).selectedCaption();
    // This is -1 both without a selection and when the selected caption is not a bar of this
    // track.
    const int row = selected ? m_model->rowOf(*selected) : -1;
    // Selecting here calls rowChosen() at once. Without the flag, clearing the list because a
    // caption of another track was chosen would set the state's selection to nothing.
    m_syncing = true;
    if (row >= 0)
        m_list->selectionModel()->select(m_model->index(row), QItemSelectionModel::ClearAndSelect);
    else
        m_list->selectionModel()->clearSelection();
    m_syncing = false;
    if (row >= 0)
        centre(row);
}

void SubtitleSidebar::rowChosen()
{
    if (m_syncing)
        return;
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        selectionState(m_state).selectedCaption.set(std::nullopt);
        return;
    }
    selectCaption(m_state, m_model->bar(rows.first().row()).id, m_trackID);
}

void SubtitleSidebar::activeBarChanged()
{
    // The list follows playback but stays put while a field has the focus, and a playhead moved
    // while paused does not scroll it.
    if (preview(m_state).isPlaying() && !m_delegate->fieldHasFocus())
        centre(m_model->activeRow());
}

void SubtitleSidebar::centre(int row)
{
    if (row >= 0 && row < m_model->rowCount())
        m_list->scrollTo(m_model->index(row), QAbstractItemView::PositionAtCenter);
}

void SubtitleSidebar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first showing alone scrolls to a row here; later ones leave the scroll position as it
    // was.
    if (std::exchange(m_appeared, true))
        return;
    const std::optional<QUuid> selected = selectionState(m_state).selectedCaption();
    const int row = selected ? m_model->rowOf(*selected) : -1;
    // The selected bar comes before the one under the playhead; if there is neither, centre()
    // ignores the -1.
    centre(row >= 0 ? row : m_model->activeRow());
}

void SubtitleSidebar::seekTo(int row)
{
    // A copy, since selecting changes the state, and a reference into the model's list might not
    // outlive a change of that list.
    const CaptionBar bar = m_model->bar(row);
    selectCaption(m_state, bar.id, m_trackID);
    preview(m_state).seek(captionSeekTime(bar));
}

NoteEdit *SubtitleSidebar::editRow(int row)
{
    if (m_model->locked() || row < 0 || row >= m_model->rowCount())
        return nullptr;
    // The list edits one row at a time: the open field ends its edit first.
    m_delegate->finishField();
    // The index is made after finishField(), so it refers to the rows as they are once the earlier
    // edit has ended.
    m_list->edit(m_model->index(row));
    NoteEdit *open = field();
    if (open)
        open->setFocus(Qt::MouseFocusReason);
    return open;
}

NoteEdit *SubtitleSidebar::field() const
{
    return m_delegate->field();
}

QMenu *SubtitleSidebar::barMenu(int row)
{
    // The actions hold the bar's ID and not its row, because rows can shift while the menu is
    // open.
    const QUuid barID = m_model->bar(row).id;
    // The first action, seeking, is left empty here; contextMenu() passes one. The leading ::
    // picks the free function over this method of the same name.
    return ::barMenu({{},
                      [this, barID] { showRefusal(m_state, mergeCaption(m_state, barID, m_trackID)); },
                      [this, barID] { showRefusal(m_state, splitCaption(m_state, barID, m_trackID)); },
                      [this, barID] { showRefusal(m_state, deleteCaption(m_state, barID, m_trackID)); }},
                     this);
}

QMenu *SubtitleSidebar::contextMenu(int row)
{
    const QUuid barID = m_model->bar(row).id;
    // Looks the row up again when the action runs; a bar removed meanwhile gives -1 and nothing
    // happens.
    const auto seek = [this, barID] {
        if (const int at = m_model->rowOf(barID); at >= 0)
            seekTo(at);
    };
    return barContextMenu({seek,
                           [this, barID] { showRefusal(m_state, mergeCaption(m_state, barID, m_trackID)); },
                           [this, barID] { showRefusal(m_state, splitCaption(m_state, barID, m_trackID)); },
                           [this, barID] { showRefusal(m_state, deleteCaption(m_state, barID, m_trackID)); }},
                          m_model->locked(), this);
}

void SubtitleSidebar::popUp(QMenu *menu, const QPoint &globalAt)
{
    // popup() returns at once, so the menu has to delete itself when it closes; otherwise closed
    // menus would pile up as children of the sidebar.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalAt);
}

// Returns true when the press has been dealt with, which keeps it from the list. The point and the
// row's rectangle are both in viewport coordinates.
bool SubtitleSidebar::pressed(const QPoint &at)
{
    const QModelIndex index = m_list->indexAt(at);
    if (!index.isValid())
        return false;
    const BarRowLayout::Parts parts = BarRowLayout::parts(m_list->visualRect(index));
    if (parts.time.contains(at)) {
        seekTo(index.row());
        return true;
    }
    if (parts.menu.contains(at)) {
        // On a locked track the press is still used up, with no menu shown.
        if (!m_model->locked())
            popUp(barMenu(index.row()), m_list->viewport()->mapToGlobal(parts.menu.bottomLeft()));
        return true;
    }
    // On a locked track this falls through to false, and the press goes on to the list.
    if (parts.text.contains(at) && !m_model->locked()) {
        // The list never sees this press, so its row is selected here; rowChosen() passes that on
        // to the state.
        m_list->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        editRow(index.row());
        return true;
    }
    return false;
}

bool SubtitleSidebar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && pressed(mouse->position().toPoint()))
                return true;
        } else if (event->type() == QEvent::ContextMenu) {
            auto *context = static_cast<QContextMenuEvent *>(event);
            const QModelIndex index = m_list->indexAt(context->pos());
            if (index.isValid())
                popUp(contextMenu(index.row()), context->globalPos());
            return index.isValid();
        }
    }
    return QWidget::eventFilter(watched, event);
}
