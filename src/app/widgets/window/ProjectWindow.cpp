/*
 * Assembles the project window from toolbar, content and presentations, keeps its title current
 * and decides what a close request does. Closing never destroys the window: closeEvent() refuses
 * the event and starts decideClose(), which may wait for the user's answer before it resets the
 * project and hides the window.
 */
#include "app/widgets/window/ProjectWindow.h"

#include "app/widgets/window/ContentView.h"
#include "app/widgets/window/ProjectPresentations.h"
#include "app/widgets/window/ProjectTitle.h"
#include "app/widgets/window/ToolbarItems.h"
#include "app/widgets/window/WindowTitle.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/DocumentState.h"
#include "editor/state/StatePointer.h"
#include "editor/state/StateShell.h"
#include "platform/process/Async.h"

#include <QCloseEvent>
#include <QPointer>
#include <QToolBar>

QSize ProjectWindow::firstSize(const QRect &area)
{
    constexpr double share = 0.8;
    // An area of 1920 by 1040 gives 1536 by 832, with each side raised to defaultSize if smaller.
    // An empty area gives defaultSize itself.
    return QSize(qRound(area.width() * share), qRound(area.height() * share)).expandedTo(defaultSize);
}

ProjectWindow::ProjectWindow(AppState &state, const QRect &screenArea)
    : m_state(state)
{
    setObjectName(QStringLiteral("ProjectWindow"));
    auto *toolbar = addToolBar(QStringLiteral("Toolbar"));
    toolbar->setObjectName(QStringLiteral("Toolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    // Hides the toolbar's entry in the window's context menu, so it can't be switched off there.
    toolbar->toggleViewAction()->setVisible(false);
    toolbar->addWidget(new ProjectTitle(state));
    addToolbarItems(*toolbar, state);
    auto *content = new ContentView(state);
    content->setMinimumSize(minimumContentSize);
    setCentralWidget(content);
    m_presentations = new ProjectPresentations(state, *this);
    // Sized before centring, because centreOn() works from the current frame.
    resize(firstSize(screenArea));
    centreOn(*this, screenArea);
    const auto retitle = [this] { setWindowTitle(::windowTitle(m_state)); };
    retitle();
    connect(&documentState(state).projectURL, &ObservedSignals::changed, this, retitle);
    connect(&documentState(state).isDirty, &ObservedSignals::changed, this, retitle);
}

void ProjectWindow::closeEvent(QCloseEvent *event)
{
    // The event needs its answer now, while the user's comes later.
    event->ignore();
    Async::detach(decideClose());
}

QCoro::Task<> ProjectWindow::decideClose()
{
    if (!applicationShell(m_state)) {
        hide();
        co_return;
    }
    // The window or the editor state may go while the question is open, so both are checked again
    // after the await, before any member is used.
    const QPointer<ProjectWindow> self(this);
    const StatePointer editor(&m_state);
    if (!editor || !co_await confirmDiscardingChanges(*editor) || !self || !editor)
        co_return;
    resetToUntitled(*editor);
    hide();
    emit closed();
}
