/*
 * Connects the editor's workspace port to this library by forwarding each call. The questions
 * about folder, media folders and hints are answered from the state's in-memory copy, so they read
 * nothing from disk and are as fresh as the last refresh. Project work goes to the
 * WorkspaceProject functions, whose results and tasks are handed back unchanged.
 */
#include "workspace/state/WorkspaceServices.h"

#include "workspace/media/ImportedMedia.h"
#include "workspace/projects/ProjectCreation.h"
#include "workspace/projects/ProjectImport.h"
#include "workspace/projects/ProjectReload.h"
#include "workspace/projects/ProjectRenaming.h"
#include "workspace/projects/ProjectSaving.h"
#include "workspace/state/WorkspaceState.h"

std::optional<QUrl> WorkspaceServices::attachedWorkspace(const AppState &state)
{
    return workspaceState(state).workspaceURL();
}

QList<QUrl> WorkspaceServices::mediaFolders(const AppState &state)
{
    return workspaceState(state).mediaFolders();
}

void WorkspaceServices::showNewVideoSheet(AppState &state)
{
    // Only the flag changes here; the sheet's own buttons set it back to false.
    workspaceState(state).newVideoSheet.set(true);
}

bool WorkspaceServices::hintSeen(const AppState &state, const QString &hint)
{
    return workspaceState(state).seenHints().contains(hint);
}

void WorkspaceServices::refresh(AppState &state)
{
    refreshWorkspace(state);
}

// The leading :: in the call is needed: an unqualified markSeen() would find this member, which
// takes the same arguments, and call itself without end.
void WorkspaceServices::markSeen(AppState &state, const QString &hint)
{
    ::markSeen(state, hint);
}

Result<bool> WorkspaceServices::saveProject(AppState &state)
{
    return WorkspaceProject::save(state);
}

Result<bool> WorkspaceServices::exportProjectCopy(AppState &state, const QUrl &url)
{
    return WorkspaceProject::exportCopy(state, url);
}

QCoro::Task<Result<std::optional<QUrl>>> WorkspaceServices::createProject(AppState &state, QString name)
{
    // This is no coroutine itself: it returns the task of create() as it is and moves the name
    // into the call.
    return WorkspaceProject::create(state, std::move(name));
}

QCoro::Task<std::optional<QUrl>> WorkspaceServices::importProjectFile(AppState &state, QUrl url)
{
    return WorkspaceProject::importFile(state, std::move(url));
}

Result<void> WorkspaceServices::renameCurrentProject(AppState &state, const QString &name)
{
    return WorkspaceProject::renameCurrent(state, name);
}

void WorkspaceServices::startProjectWatcher(AppState &state)
{
    WorkspaceProject::startWatcher(state);
}

void WorkspaceServices::stopProjectWatcher(AppState &state)
{
    WorkspaceProject::stopWatcher(state);
}

QCoro::Task<Result<LocalFile>> WorkspaceServices::localize(AppState &state, QUrl file)
{
    return localizeImport(state, std::move(file));
}
