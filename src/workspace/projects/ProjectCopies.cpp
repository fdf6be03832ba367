/*
 * Duplicates a project folder on the copy pool and moves project folders to the Trash, refreshing
 * the project list after each success. Duplication runs in order: save if open, choose a free
 * name, copy, then look up the new entry. Trashing lets go of an open project before touching its
 * folder.
 */
#include "workspace/projects/ProjectCopies.h"

#include "editor/files/ProjectFiles.h"
#include "editor/state/StatePointer.h"
#include "model/Try.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/files/CopyPool.h"
#include "platform/files/FolderCopy.h"
#include "workspace/projects/ProjectEntries.h"
#include "workspace/projects/ProjectFolders.h"
#include "workspace/projects/ProjectReload.h"
#include "workspace/projects/ProjectSaving.h"
#include "workspace/state/WorkspaceState.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent>

QCoro::Task<Result<std::optional<Workspace::Entry>>> duplicateProject(AppState &state, Workspace::Entry entry)
{
    const std::optional<QUrl> workspace = workspaceState(state).workspaceURL();
    if (!workspace)
        co_return std::optional<Workspace::Entry>();
    // The copy is made from the files on disk, so unsaved edits would be absent from it; a failed
    // save ends the command before anything is copied.
    if (isOpenProject(state, entry))
        CO_TRY(WorkspaceProject::save(state));
    const QString source = localPath(entry.folder);
    const QString name
        = Workspace::uniqueName(QFileInfo(source).fileName() + QStringLiteral(" Copy"), *workspace);
    const QString destination = Workspace::projectFolderPath(*workspace, name);
    const StatePointer self(&state);
    // The job captures only the two paths, by value, and so never touches the editor's state from
    // the pool's thread.
    const Result<void> copied = co_await QtConcurrent::run(&copyPool(), [source, destination] {
        return FolderCopy::copy(source, destination, {QStringLiteral("exports")});
    });
    // The state may have gone while the copy ran, so this test comes before any further use of it.
    if (!self)
        co_return std::optional<Workspace::Entry>();
    if (!copied)
        co_return copied.error();
    // The list is refreshed first so that the lookup below can find the new folder.
    refreshWorkspace(state);
    co_return listedEntry(state, QUrl::fromLocalFile(destination));
}

Result<void> trashProject(AppState &state, const Workspace::Entry &entry)
{
    if (isOpenProject(state, entry)) {
        // The watcher stops before the folder moves, so the move is not taken for a change to the
        // open project.
        WorkspaceProject::stopWatcher(state);
        resetToUntitled(state);
    }
    QFile folder(localPath(entry.folder));
    if (!folder.moveToTrash())
        return Error {QStringLiteral("Could not move %1 to the Trash: %2.")
                          .arg(QFileInfo(folder.fileName()).fileName(), folder.errorString())};
    noteMoved(state, entry.folder, std::nullopt);
    refreshWorkspace(state);
    return {};
}
