/*
 * Decides whether an imported file is used where it lies or first copied into the open project,
 * with the copy running on a pool thread while the coroutine is suspended.
 */
#include "ImportedMedia.h"

#include "MediaInPlace.h"
#include "MediaStaging.h"
#include "WorkspaceState.h"
#include "editor/ProjectFiles.h"

#include <QCoroFuture>
#include <QtConcurrent>

QCoro::Task<Result<QUrl>> localizeImport(AppState &state, QUrl file)
{
    const std::optional<QUrl> workspace = workspaceState(state).workspaceURL();
    const std::optional<QUrl> project = projectFolder(state);
    // Without a workspace or a project folder there is nowhere to copy to, so the file's own URL
    // is the result.
    if (!workspace || !project
        || Workspace::isReferenced(file, *workspace, workspaceState(state).mediaFolders()))
        co_return file;
    co_return co_await stageInBackground(std::move(file), *project);
}

QCoro::Task<Result<QUrl>> stageInBackground(QUrl file, QUrl project)
{
    QFuture<Result<QUrl>> staging = QtConcurrent::run(&Workspace::stage, file, project);
    Result<QUrl> staged = co_await staging;
    co_return staged;
}
