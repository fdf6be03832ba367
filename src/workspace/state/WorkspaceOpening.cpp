/*
 * Opens an existing folder as the workspace, with the questions and problem reports that go with
 * it. The folder panel and the search for a moved workspace both lead to openWorkspaceAsking,
 * which asks before an ordinary folder becomes a workspace, and from there to openWorkspace, which
 * attaches it without asking. The dialogs are awaited, so the state can be gone when an answer
 * arrives; a weak pointer taken beforehand is tested before the state is used again.
 */
#include "workspace/state/WorkspaceOpening.h"

#include "editor/state/EditorServices.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/StatePointer.h"
#include "editor/state/StateShell.h"
#include "editor/state/TestRun.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/dialogs/DialogService.h"
#include "platform/preferences/AppDefaults.h"
#include "platform/preferences/RecentWorkspaces.h"
#include "platform/process/Async.h"
#include "workspace/folder/ShownPaths.h"
#include "workspace/folder/WorkspaceFolder.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/windows/WelcomeRules.h"

#include <QDir>
#include <QFileInfo>

namespace {

// cleanPath removes a trailing slash, after which QFileInfo would find no file name:
// /home/me/Trip/ gives Trip, not an empty string.
QString folderName(const QUrl &folder)
{
    return QFileInfo(QDir::cleanPath(localPath(folder))).fileName();
}

OpenPanelRequest folderPanel(const QString &message)
{
    OpenPanelRequest panel;
    panel.message = message;
    panel.choosesDirectories = true;
    panel.prompt = QStringLiteral("Open");
    return panel;
}

// Takes both arguments by value because the task is detached: the coroutine keeps its own copies
// after the caller has returned.
QCoro::Task<> showAlert(StatePointer state, AlertRequest alert)
{
    if (state)
        co_await editorServices(*state).dialogs().alert(std::move(alert));
}

} // namespace

QCoro::Task<> openWorkspacePanel(AppState &state)
{
    const StatePointer self(&state);
    const QStringList chosen = co_await editorServices(state).dialogs().chooseFiles(
        folderPanel(QStringLiteral("Choose a workspace folder.")));
    // An empty list means the panel was cancelled. self is tested first, since the reference may
    // no longer be valid after the wait.
    if (self && !chosen.isEmpty())
        co_await openWorkspaceAsking(state, QUrl::fromLocalFile(chosen.first()));
}

QCoro::Task<> openWorkspaceAsking(AppState &state, QUrl folder)
{
    // A chosen folder that is gone by now is reported missing, not offered as a new workspace.
    if (Welcome::isPresentFolder(folder) && !Workspace::isWorkspace(folder)) {
        const StatePointer self(&state);
        AlertRequest question;
        question.title = QStringLiteral("“%1” isn't a workspace.").arg(folderName(folder));
        question.message
            = QStringLiteral("Create one there? Its files are left alone; Vistrel adds a projects "
                             "folder, its settings and a guide for Claude Code.");
        question.buttons = {QStringLiteral("Create Workspace"), QStringLiteral("Cancel")};
        question.cancelButton = 1;
        const int answer = co_await editorServices(state).dialogs().alert(question);
        // Answers are button positions: 0 is Create Workspace and 1 is Cancel, so anything but 0
        // leaves the folder as it is.
        if (!self || answer != 0)
            co_return;
    }
    // Serves three cases: a workspace is attached, an ordinary folder the user agreed to is set up
    // by useWorkspace on the way, and a missing folder is reported.
    openWorkspace(state, folder);
}

void openWorkspace(AppState &state, const QUrl &folder)
{
    const QString name = folderName(folder);
    // A relative path (a hand-edited recent list) would name a folder under wherever the program
    // was started, so it counts as not there.
    if (!Welcome::isPresentFolder(folder)) {
        reportWorkspaceProblem(
            state, QStringLiteral("Couldn't find \"%1\".").arg(name),
            QStringLiteral("The folder %1 is not there. It may have been moved, renamed or "
                           "deleted.")
                .arg(Workspace::shownPath(localPath(folder))));
        return;
    }
    if (const Result<void> attached = useWorkspace(state, folder, true); !attached)
        reportWorkspaceProblem(state, QStringLiteral("\"%1\" could not be opened.").arg(name),
                               attached.error().message);
}

QCoro::Task<> locateRecentWorkspace(AppState &state, QUrl oldFolder)
{
    const StatePointer self(&state);
    const QStringList chosen = co_await editorServices(state).dialogs().chooseFiles(
        folderPanel(QStringLiteral("Where is “%1” now?").arg(folderName(oldFolder))));
    if (!self || chosen.isEmpty())
        co_return;
    // Forgotten only once a new place has been chosen, so cancelling the panel keeps the old
    // entry. The entry stays forgotten even if the question that may follow is declined.
    Workspace::forget(oldFolder, AppDefaults::standard());
    workspaceState(state).recentWorkspaces.set(Workspace::recent(AppDefaults::standard()));
    co_await openWorkspaceAsking(state, QUrl::fromLocalFile(chosen.first()));
}

void reportWorkspaceProblem(AppState &state, const QString &message, const QString &detail)
{
    // With the project window visible, or in a test run, the problem becomes the state's refusal
    // alert, with both texts joined by a space into one message. Otherwise, as when only the
    // welcome window is open, it is shown as a dialog with title and detail apart.
    const ApplicationShell *delegate = applicationShell(state);
    if ((delegate && delegate->isProjectWindowVisible()) || isTesting()) {
        showRefusal(state, Error {message + QLatin1Char(' ') + detail});
        return;
    }
    AlertRequest alert;
    alert.title = message;
    alert.message = detail;
    alert.buttons = {QStringLiteral("OK")};
    // Detached because this function is no coroutine and returns at once; nobody waits for the OK.
    Async::detach(showAlert(StatePointer(&state), std::move(alert)));
}
