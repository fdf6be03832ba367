/*
 * Forwards workspace and project requests to functions installed in the editor's hooks, so that
 * callers here need not know the code that carries them out. Each function looks up its slot at
 * call time and passes its arguments on. With the slot empty it gives a neutral answer instead: no
 * value, an empty list, false or nothing done; hintSeen() alone answers true.
 */
#include "WorkspaceProjectSeams.h"

#include "EditorHooks.h"

std::optional<QUrl> attachedWorkspace(const AppState &state)
{
    const auto &hook = editorHooks().attachedWorkspace;
    return hook ? hook(state) : std::nullopt;
}

Error noWorkspace()
{
    return Error {QStringLiteral("Set up a workspace folder first.")};
}

QList<QUrl> workspaceMediaFolders(const AppState &state)
{
    const auto &hook = editorHooks().workspaceMediaFolders;
    return hook ? hook(state) : QList<QUrl>();
}

void showNewVideoSheet(AppState &state)
{
    if (const auto &hook = editorHooks().showNewVideoSheet)
        hook(state);
}

bool hintSeen(const AppState &state, const QString &hint)
{
    const auto &hook = editorHooks().hintSeen;
    // With nothing installed to remember hints, each one counts as seen.
    return !hook || hook(state, hint);
}

Result<bool> saveWorkspaceProject(AppState &state)
{
    const auto &hook = editorHooks().saveWorkspaceProject;
    // An empty slot gives a successful result holding false, so a caller that checks only for an
    // error goes on.
    return hook ? hook(state) : Result<bool>(false);
}

Result<bool> exportProjectCopy(AppState &state, const QUrl &url)
{
    const auto &hook = editorHooks().exportProjectCopy;
    return hook ? hook(state, url) : Result<bool>(false);
}

// The name is taken by value and lives in the coroutine's frame; `state` is a reference and must
// outlive the task.
QCoro::Task<Result<std::optional<QUrl>>> createProject(AppState &state, QString name)
{
    if (const auto &hook = editorHooks().createProject)
        co_return co_await hook(state, std::move(name));
    co_return std::optional<QUrl>();
}

QCoro::Task<std::optional<QUrl>> importProjectFile(AppState &state, QUrl url)
{
    if (const auto &hook = editorHooks().importProjectFile)
        co_return co_await hook(state, std::move(url));
    co_return std::nullopt;
}

void startProjectWatcher(AppState &state)
{
    if (const auto &hook = editorHooks().startProjectWatcher)
        hook(state);
}

void stopProjectWatcher(AppState &state)
{
    if (const auto &hook = editorHooks().stopProjectWatcher)
        hook(state);
}

Result<void> renameCurrentProject(AppState &state, const QString &name)
{
    if (const auto &hook = editorHooks().renameCurrentProject)
        return hook(state, name);
    return {};
}
