/*
 * Derives the folder a project name leads to and matches folders back to projects. isOpenProject
 * and listedEntry both decide through sameFolder, so the open project and a listed one are
 * recognised by the same rule. newProjectFolder settles the unsaved changes first and picks the
 * name last, so the name is checked after the wait, not before it.
 */
#include "workspace/projects/ProjectFolders.h"

#include "editor/files/ProjectFiles.h"
#include "editor/state/StatePointer.h"
#include "model/Try.h"
#include "model/workspace/CanonicalPath.h"
#include "workspace/folder/ProjectNames.h"
#include "workspace/projects/ProjectEntries.h"
#include "workspace/state/WorkspaceState.h"

#include <QDir>

#include <algorithm>

namespace Workspace {

QString projectFolderPath(const QUrl &workspace, const QString &name)
{
    return QDir(localPath(workspace)).filePath(QStringLiteral("projects/") + name);
}

bool sameFolder(const QUrl &first, const QUrl &second)
{
    // Cleaning also drops a trailing slash: /w/projects/A/ and /w/projects/A compare equal. Letter
    // case still counts.
    return QDir::cleanPath(localPath(first)) == QDir::cleanPath(localPath(second));
}

} // namespace Workspace

bool isOpenProject(const AppState &state, const Workspace::Entry &entry)
{
    const std::optional<QUrl> open = projectFolder(state);
    return open && Workspace::sameFolder(*open, entry.folder);
}

std::optional<Workspace::Entry> listedEntry(const AppState &state, const QUrl &folder)
{
    const QList<Workspace::Entry> &entries = workspaceState(state).workspaceProjects();
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Workspace::Entry &entry) {
        return Workspace::sameFolder(entry.folder, folder);
    });
    // The entry is copied out, so the result does not depend on the list staying unchanged.
    return found == entries.end() ? std::nullopt : std::optional<Workspace::Entry>(*found);
}

QCoro::Task<Result<std::optional<QString>>> newProjectFolder(AppState &state, QString proposed)
{
    const StatePointer self(&state);
    CO_TRY_LET(const bool mayDiscard, co_await discardingChanges(state));
    // The state may be gone after the wait, so self is tested before state is used again.
    if (!mayDiscard || !self || !workspaceState(state).workspaceURL())
        co_return std::optional<QString>();
    const QUrl workspace = *workspaceState(state).workspaceURL();
    co_return std::optional(Workspace::projectFolderPath(
        workspace, Workspace::uniqueName(Workspace::cleanName(proposed), workspace)));
}
