/*
 * Switches the window between the start view and the workspace layout as the workspace URL
 * changes, and handles showing, hiding and drops. The two sheets are driven by flags in the
 * workspace state: other views set a flag, the FlaggedSheet here has a function that makes the
 * dialog, and hideEvent() clears both flags. A drop passes from dropEvent() through a timer to
 * openDropped().
 */
#include "workspace/widgets/welcome/WelcomeView.h"

#include "editor/state/StatePointer.h"
#include "kit/Palette.h"
#include "platform/process/Async.h"
#include "workspace/state/WorkspaceOpening.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/sheets/FlaggedSheet.h"
#include "workspace/widgets/sheets/NewVideoSheet.h"
#include "workspace/widgets/sheets/NewWorkspaceSheet.h"
#include "workspace/widgets/welcome/StartView.h"
#include "workspace/widgets/welcome/WorkspaceLayout.h"
#include "workspace/windows/WelcomeRules.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>

namespace {

// Both arguments are taken by value, because a coroutine keeps its parameters while it is
// suspended, whereas the caller's locals may be gone by then.
QCoro::Task<> openDropped(StatePointer state, QUrl folder)
{
    if (state)
        co_await openWorkspaceAsking(*state, std::move(folder));
}

} // namespace

WelcomeView::WelcomeView(AppState &state, std::function<void()> appeared, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_appeared(std::move(appeared))
    , m_stack(new QStackedLayout(this))
    , m_start(new StartView(state))
    , m_newWorkspaceSheet(
          new FlaggedSheet(workspaceState(state).newWorkspaceSheet, this,
                           [&state](QWidget *window) { return new NewWorkspaceSheet(state, window); }))
    , m_newVideoSheet(new FlaggedSheet(workspaceState(state).newVideoSheet, this, [&state](QWidget *window) {
        return new NewVideoSheet(state, window);
    }))
{
    setObjectName(QStringLiteral("WelcomeView"));
    setFixedSize(960, 640);
    setAcceptDrops(true);
    m_stack->addWidget(m_start);
    connect(&workspaceState(state).workspaceURL, &ObservedSignals::changed, this,
            &WelcomeView::followWorkspace);
    followWorkspace();
}

QWidget *WelcomeView::content() const
{
    return m_stack->currentWidget();
}

QDialog *WelcomeView::newWorkspaceSheet() const
{
    return m_newWorkspaceSheet->sheet();
}

QDialog *WelcomeView::newVideoSheet() const
{
    return m_newVideoSheet->sheet();
}

void WelcomeView::followWorkspace()
{
    if (!workspaceState(m_state).workspaceURL()) {
        m_stack->setCurrentWidget(m_start);
        // The start view answers Return in its own keyPressEvent(), so it has to hold the focus
        // whenever it comes to the front.
        m_start->setFocus();
        return;
    }
    // Made at the first workspace: a start without one shows only the start view, and the layout's
    // sidebar and grid would lay out their texts for nothing before the first window.
    if (!m_workspace) {
        m_workspace = new WorkspaceLayout(m_state);
        m_stack->addWidget(m_workspace);
    }
    m_stack->setCurrentWidget(m_workspace);
}

void WelcomeView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refreshWorkspace(m_state);
    // Calling an empty std::function throws, so this test is what lets a caller pass no callback.
    if (m_appeared)
        m_appeared();
}

void WelcomeView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, for example when the window is minimised,
    // and leaves the sheets' flags alone. Only a hide made by the program itself goes on to clear
    // them.
    if (event->spontaneous())
        return;
    workspaceState(m_state).newWorkspaceSheet.set(false);
    workspaceState(m_state).newVideoSheet.set(false);
}

void WelcomeView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), kit::colour(kit::Colour::window));
}

void WelcomeView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void WelcomeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void WelcomeView::dropEvent(QDropEvent *event)
{
    const QList<QUrl> items = event->mimeData()->urls();
    if (items.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The URLs are captured as a copy, since the event and its data need not outlive this handler.
    // With `this` as the timer's context, the call is dropped if the view is destroyed first. The
    // zero delay lets the drop finish before the disk is looked at or anything is opened.
    QTimer::singleShot(0, this, [this, items] {
        if (const std::optional<QUrl> folder = Welcome::droppedWorkspaceFolder(items))
            Async::detach(openDropped(&m_state, *folder));
    });
}
