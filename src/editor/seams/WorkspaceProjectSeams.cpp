/*
 * Forwards the project file commands to the workspace port held by the state, and keeps no state
 * of its own. The port's refresh(), markSeen() and localize() have no forwarder here.
 */
#include "editor/seams/WorkspaceProjectSeams.h"

#include "editor/seams/EditorPorts.h"
#include "editor/state/AppState.h"

std::optional<QUrl> attachedWorkspace(const AppState &state)
{
    return state.ports().workspace.attachedWorkspace(state);
}

// Only builds the error and looks at no state; the caller must first find attachedWorkspace()
// empty.
Error noWorkspace()
{
    return Error {QStringLiteral("Set up a workspace folder first.")};
}

QList<QUrl> workspaceMediaFolders(const AppState &state)
{
    return state.ports().workspace.mediaFolders(state);
}

void showNewVideoSheet(AppState &state)
{
    state.ports().workspace.showNewVideoSheet(state);
}

bool hintSeen(const AppState &state, const QString &hint)
{
    return state.ports().workspace.hintSeen(state, hint);
}

Result<bool> saveWorkspaceProject(AppState &state)
{
    return state.ports().workspace.saveProject(state);
}

Result<bool> exportProjectCopy(AppState &state, const QUrl &url)
{
    return state.ports().workspace.exportProjectCopy(state, url);
}

QCoro::Task<Result<std::optional<QUrl>>> createProject(AppState &state, QString name)
{
    return state.ports().workspace.createProject(state, std::move(name));
}

QCoro::Task<std::optional<QUrl>> importProjectFile(AppState &state, QUrl url)
{
    // The task yields an optional rather than a Result, so an empty answer carries no reason the
    // caller could show, unlike createProject().
    return state.ports().workspace.importProjectFile(state, std::move(url));
}

void startProjectWatcher(AppState &state)
{
    state.ports().workspace.startProjectWatcher(state);
}

void stopProjectWatcher(AppState &state)
{
    state.ports().workspace.stopProjectWatcher(state);
}

Result<void> renameCurrentProject(AppState &state, const QString &name)
{
    return state.ports().workspace.renameCurrentProject(state, name);
}
