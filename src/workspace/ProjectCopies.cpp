/*
 * Duplicates a project folder within the workspace and moves project folders to the Trash. Both
 * refresh the workspace's values after a change on disk, so the project list follows, and both
 * report a failure through the state's error message.
 */
#include "ProjectCopies.h"

#include "ProjectEntries.h"
#include "ProjectFolders.h"
#include "ProjectReload.h"
#include "ProjectSaving.h"
#include "WorkspaceState.h"
#include "editor/AppState.h"
#include "editor/ProjectFiles.h"
#include "model/CanonicalPath.h"
#include "platform/FolderCopy.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent>

QCoro::Task<std::optional<Workspace::Entry>> duplicateProject(AppState &state, Workspace::Entry entry)
{
    const std::optional<QUrl> workspace = workspaceState(state).workspaceURL();
    if (!workspace)
        co_return std::nullopt;
    // The copy is made from the files on disk, so the open project's edits have to be written
    // first.
    if (isOpenProject(state, entry))
        (void)WorkspaceProject::save(state);
    const QString source = localPath(entry.folder);
    const QString name
        = Workspace::uniqueName(QFileInfo(source).fileName() + QStringLiteral(" Copy"), *workspace);
    const QString destination = Workspace::projectFolderPath(*workspace, name);
    const QPointer<AppState> self(&state);
    // The lambda holds only the two paths, so the pool thread never touches the editor state.
    const Result<void> copied = co_await QtConcurrent::run(
        [source, destination] { return FolderCopy::copy(source, destination, {QStringLiteral("exports")}); });
    // The state may have been destroyed during the copy; its reference must not be used before
    // this test.
    if (!self)
        co_return std::nullopt;
    if (!copied) {
        state.errorMessage.set(copied.error().message);
        co_return std::nullopt;
    }
    refreshWorkspace(state);
    co_return listedEntry(state, QUrl::fromLocalFile(destination));
}

bool trashProject(AppState &state, const Workspace::Entry &entry)
{
    if (isOpenProject(state, entry)) {
        // The open project is let go before its folder moves, so the watcher does not see the move
        // as an outside edit.
        WorkspaceProject::stopWatcher(state);
        resetToUntitled(state);
    }
    QFile folder(localPath(entry.folder));
    if (!folder.moveToTrash()) {
        // QFile::fileName() is the whole path, so QFileInfo cuts it to the folder's name for the
        // message.
        state.errorMessage.set(QStringLiteral("Could not move %1 to the Trash: %2.")
                                   .arg(QFileInfo(folder.fileName()).fileName(), folder.errorString()));
        return false;
    }
    refreshWorkspace(state);
    return true;
}
