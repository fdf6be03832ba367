// consolidate(): the open project's files first, from memory, then every saved project that uses
// the folder, from disk. Each copy is awaited before the next starts.

#include "editor/files/ProjectFiles.h"
#include "editor/ports/EditorPorts.h"
#include "editor/state/AppState.h"
#include "editor/state/DocumentState.h"
#include "editor/state/StatePointer.h"
#include "media/AssetServices.h"
#include "model/Try.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/files/CopyPool.h"
#include "render/media/MediaImporter.h"
#include "workspace/media/ImportedMedia.h"
#include "workspace/media/MediaFolderCommands.h"
#include "workspace/media/MediaInPlace.h"
#include "workspace/media/MediaUsage.h"
#include "workspace/state/WorkspaceState.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <QtConcurrent>

namespace {

const QString kNotFinished = QStringLiteral("Consolidation did not finish.");

// The open project's assets under the folder, as copied into the project, or the copy that failed.
QCoro::Task<Result<QList<MediaAsset>>> copyOpenProject(AppState &state, QUrl folder, QUrl project)
{
    StatePointer self(&state);
    QList<MediaAsset> copied;
    for (MediaAsset asset : documentState(state).project().assets) {
        if (!Workspace::liesUnder(asset.url, folder))
            continue;
        const Result<LocalFile> staged = co_await stageInBackground(asset.url, project);
        if (!self)
            co_return Error {kNotFinished};
        if (!staged)
            co_return Error {
                QStringLiteral("Could not copy %1: %2").arg(asset.displayName, staged.error().message)};
        asset.url = asset.playbackURL = staged->url;
        copied.append(asset);
    }
    co_return copied;
}

// Puts the copies into the open project and its undo steps without a step of their own, reopens
// each from its new place and saves, returning the save's refusal. Assets removed meanwhile stay
// removed, and come back as copies when their removal is undone.
QCoro::Task<Result<void>> adoptCopies(AppState &state, QList<MediaAsset> copied, quint64 session)
{
    StatePointer self(&state);
    const auto replace
        = [&](const MediaAsset &asset) { documentState(state).updateAssets({{asset.id, asset}}); };
    for (const MediaAsset &asset : copied)
        replace(asset);
    for (const MediaAsset &asset : copied) {
        const Result<MediaAsset> reopened = co_await importer(state).importFile(asset.url, asset.id);
        if (!self || documentState(state).projectSession != session)
            co_return Result<void> {};
        if (reopened)
            replace(*reopened);
    }
    state.ports().media.rebuildPreview(state);
    CO_TRY(state.ports().workspace.saveProject(state));
    co_return Result<void> {};
}

// Each saved project using the folder, newest first, leaving out the open one.
QCoro::Task<Result<void>> consolidateSavedProjects(AppState &state, QUrl folder, QUrl workspace)
{
    StatePointer self(&state);
    for (const Workspace::Usage &saved :
         Workspace::usage(folder, workspace, documentState(state).projectURL())) {
        QFuture<Result<int>> work
            = QtConcurrent::run(&copyPool(), &Workspace::consolidate, saved.entry, folder);
        const Result<int> done = co_await work;
        if (!self)
            co_return Error {kNotFinished};
        if (!done)
            co_return Error {
                QStringLiteral("Could not consolidate %1: %2")
                    .arg(QFileInfo(localPath(saved.entry.folder)).fileName(), done.error().message)};
    }
    co_return Result<void> {};
}

} // namespace

QCoro::Task<Result<void>> consolidate(AppState &state, QUrl mediaFolder)
{
    const std::optional<QUrl> workspace = workspaceState(state).workspaceURL();
    if (!workspace)
        co_return Error {kNotFinished};
    StatePointer self(&state);
    workspaceState(state).consolidating.set(true);
    const auto finish = [&](Result<void> outcome) {
        if (self)
            workspaceState(state).consolidating.set(false);
        return outcome;
    };
    if (const std::optional<QUrl> project = projectFolder(state)) {
        const quint64 session = documentState(state).projectSession;
        const Result<QList<MediaAsset>> copied = co_await copyOpenProject(state, mediaFolder, *project);
        if (!copied)
            co_return finish(copied.error());
        if (!copied->isEmpty() && documentState(state).projectSession == session) {
            const Result<void> adopted = co_await adoptCopies(state, *copied, session);
            if (!adopted)
                co_return finish(adopted);
        }
        if (!self)
            co_return Error {kNotFinished};
    }
    if (const Result<void> saved = co_await consolidateSavedProjects(state, mediaFolder, *workspace); !saved)
        co_return finish(saved);
    refreshWorkspace(state);
    co_return finish({});
}
