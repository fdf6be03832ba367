/*
 * Decides whether an import uses a file where it lies or a copy in the project, and runs that copy
 * on the copy pool.
 */
#include "workspace/media/ImportedMedia.h"

#include "editor/files/ProjectFiles.h"
#include "model/Try.h"
#include "platform/files/CopyPool.h"
#include "render/media/MediaImporter.h"
#include "workspace/media/MediaInPlace.h"
#include "workspace/media/MediaStaging.h"
#include "workspace/state/WorkspaceState.h"

#include <QCoroFuture>
#include <QtConcurrent>

QCoro::Task<Result<LocalFile>> localizeImport(AppState &state, QUrl file)
{
    // `state` is used only before the first co_await, so it need not be checked for being gone
    // after the waits.
    const std::optional<QUrl> workspace = workspaceState(state).workspaceURL();
    const std::optional<QUrl> project = projectFolder(state);
    if (!workspace || !project
        || Workspace::isReferenced(file, *workspace, workspaceState(state).mediaFolders()))
        co_return LocalFile {std::move(file)};
    // Refused where it lies: a file the import would refuse is never copied first.
    QCoro::Task<Result<void>> vetting = MediaImporter::vetted(file);
    CO_TRY(co_await std::move(vetting));
    co_return co_await stageInBackground(std::move(file), *project);
}

// Both URLs are taken by value, so the coroutine owns them while it is suspended; a reference
// could outlive the caller's object.
QCoro::Task<Result<LocalFile>> stageInBackground(QUrl file, QUrl project)
{
    QFuture<Result<LocalFile>> staging = QtConcurrent::run(&copyPool(), &Workspace::stage, file, project);
    Result<LocalFile> staged = co_await staging;
    co_return staged;
}
