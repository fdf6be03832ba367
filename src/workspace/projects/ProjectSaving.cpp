#include "workspace/projects/ProjectSaving.h"

#include "editor/commands/CaptionBarEdits.h"
#include "editor/files/Autosave.h"
#include "editor/files/NewerDocument.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/AppState.h"
#include "editor/state/DocumentState.h"
#include "editor/state/ProjectFileState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/StatePointer.h"
#include "editor/state/StateShell.h"
#include "export/FrameRenderer.h"
#include "model/Try.h"
#include "model/project/ProjectDocument.h"
#include "model/workspace/CanonicalPath.h"
#include "model/workspace/WorkspacePaths.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
#include "platform/process/Async.h"
#include "texts/CanvasContent.h"
#include "workspace/projects/DiskChange.h"
#include "workspace/projects/ProjectReload.h"
#include "workspace/state/WorkspaceState.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <algorithm>

namespace {

// Writes the encoded project unless project.json already holds these bytes.
Result<void> writeIfChanged(AppState &state, const QUrl &url)
{
    TRY_LET(const QByteArray bytes,
            ProjectDocument(documentState(state).project(), projectFolder(state)).data());
    if (projectFileState(state).lastWrittenProject == bytes)
        return {};
    const Result<void> written = AtomicFile::write(localPath(url), bytes);
    if (written) {
        projectFileState(state).lastWrittenProject = bytes;
        projectFileState(state).lastWrittenValue = documentState(state).project();
    }
    return written;
}

bool holdsClips(const Project &project)
{
    return std::any_of(project.tracks.begin(), project.tracks.end(),
                       [](const Track &track) { return !track.clips.isEmpty(); });
}

} // namespace

namespace WorkspaceProject {

namespace {

// The save, told whether project.json holds a change not yet read: the file is read once a save.
Result<bool> saveKnowing(AppState &state, bool changedOnDisk)
{
    const std::optional<QUrl> url = documentState(state).projectURL();
    if (!url || !Workspace::isProjectDocument(*url))
        return false;
    documentState(state).cancelWorkspaceSave();
    if (const std::optional<Error> refusal = newerFileRefusal(state, *url)) {
        // Unchanged, the project is all in the newer file already: nothing is lost, nothing to say.
        if (documentState(state).isDirty())
            return *refusal;
        return false;
    }
    if (changedOnDisk) {
        // Nothing of the editor's to keep: the read-back takes the disk's version as it is.
        if (!documentState(state).isDirty())
            return false;
        const std::optional<QByteArray> onDisk
            = RegularFile::read(localPath(*url), ProjectDocument::maxBytes);
        const QString why
            = QStringLiteral("%1's project.json changed on disk before the editor read it, and the "
                             "editor saved its own project over it.")
                  .arg(projectName(state));
        TRY(onDisk ? keepAside(state, *onDisk, why) : Result<void> {});
    }
    state.ports().media.syncStyles(state);
    const Result<void> written = writeIfChanged(state, *url);
    if (!written)
        return Error {QStringLiteral("Could not save ") + projectName(state) + QStringLiteral(": ")
                      + written.error().message};
    documentState(state).isDirty.set(false);
    clearRecovery();
    // The listing takes the saved project's length and badges from the project, not the file.
    noteSummary(state, localPath(*url), Workspace::summaryOf(documentState(state).project()));
    refreshWorkspace(state);
    // On the next pass of the loop: even the composition the picture needs is not the save's cost.
    QTimer::singleShot(0, &documentState(state),
                       [&state] { Async::detach(writeThumbnail(StatePointer(&state))); });
    return true;
}

} // namespace

Result<bool> save(AppState &state)
{
    return saveKnowing(state, changedUnread(state));
}

void saveDue(AppState &state)
{
    // A change written elsewhere is read first: it is joined with the edits, then saved with them.
    if (changedUnread(state)) {
        reloadFromDisk(state);
        return;
    }
    showRefusal(state, saveKnowing(state, false));
}

QCoro::Task<> writeThumbnail(StatePointer state)
{
    const std::optional<QUrl> folder = projectFolder(*state);
    if (!folder)
        co_return;
    const QString target = QDir(localPath(*folder)).filePath(QStringLiteral("thumbnail.png"));
    const Project &project = documentState(*state).project();
    const double length = std::max(project.videoDuration(), project.audioDuration());
    if (!holdsClips(project) || !(length > 0)) {
        QFile::remove(target);
        co_return;
    }
    const auto items
        = [state](double time) { return state ? canvasItems(*state, time) : QList<CanvasItem>(); };
    const Result<QImage> image
        = co_await FrameRenderer::frame(*state, std::min(length / 2, 1.0), thumbnailWidth, items);
    if (!state || !image)
        co_return;
    if (const Result<QByteArray> png = FrameRenderer::png(*image))
        (void)AtomicFile::write(target, *png);
    refreshWorkspace(*state);
}

Result<bool> exportCopy(AppState &state, const QUrl &url)
{
    TRY(writeCopy(state, url));
    return true;
}

} // namespace WorkspaceProject

QCoro::Task<bool> openWorkspaceProject(AppState &state, Workspace::Entry entry)
{
    const StatePointer self(&state);
    const bool mayDiscard = co_await confirmDiscardingChanges(state);
    if (!mayDiscard || !self)
        co_return false;
    const QUrl document
        = QUrl::fromLocalFile(QDir(localPath(entry.folder)).filePath(QStringLiteral("project.json")));
    const Result<void> opened = co_await openDocument(state, document);
    if (!self)
        co_return false;
    showRefusal(state, opened);
    if (opened) {
        if (ApplicationShell *delegate = applicationShell(state))
            delegate->showProjectWindow(0);
    }
    co_return opened.ok();
}
