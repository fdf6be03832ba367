#include "workspace/projects/ProjectSaving.h"

#include "editor/commands/CaptionBarEdits.h"
#include "editor/files/Autosave.h"
#include "editor/files/DocumentMedia.h"
#include "editor/files/NewerDocument.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/AppState.h"
#include "editor/state/DocumentState.h"
#include "editor/state/ProjectFileState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/StatePointer.h"
#include "editor/state/StateShell.h"
#include "export/FrameRenderer.h"
#include "media/Preview.h"
#include "model/Try.h"
#include "model/project/ProjectDocument.h"
#include "model/workspace/CanonicalPath.h"
#include "model/workspace/WorkspacePaths.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FolderLock.h"
#include "platform/files/RegularFile.h"
#include "platform/process/Async.h"
#include "texts/CanvasContent.h"
#include "workspace/projects/DiskChange.h"
#include "workspace/projects/DiskVersion.h"
#include "workspace/projects/ProjectReload.h"
#include "workspace/projects/ProjectWatch.h"
#include "workspace/state/WorkspaceState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <chrono>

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

// Long enough for another editor's save of a large project, short enough that a holder that
// hangs costs the person one refused save, not a frozen window.
constexpr std::chrono::seconds kLockPatience {10};

// The bytes of project.json the editor knows: what it last wrote or read, or while a read-back
// takes a change, what it knew before that read.
const std::optional<QByteArray> &knownBytes(AppState &state)
{
    if (projectWatch(state).takingARead())
        return projectWatch(state).readFrom;
    return projectFileState(state).lastWrittenProject;
}

// What project.json holds that the editor does not know, or none. A project whose file the
// editor never read (restored from its recovery copy, say) knows none: whatever is there is new.
std::optional<QByteArray> unreadChange(AppState &state, const QString &path)
{
    const std::optional<QByteArray> &known = knownBytes(state);
    if (!QFileInfo(path).isFile() || (known && holdsExactly(path, *known)))
        return std::nullopt;
    std::optional<QByteArray> bytes = RegularFile::read(path, ProjectDocument::maxBytes);
    if (!known && bytes) {
        const Result<QByteArray> mine
            = ProjectDocument(documentState(state).project(), projectFolder(state)).data();
        if (mine && *mine == *bytes)
            return std::nullopt;
    }
    return bytes;
}

// Media the join brought in under names' guesses, probed now; their values replace the guesses.
QCoro::Task<> probeJoinedMedia(StatePointer state, QList<ProjectDocument::AssetRef> refs, QUrl folder)
{
    const quint64 session = documentState(*state).projectSession;
    const std::optional<DocumentMedia> media
        = co_await importDocumentMedia(*state, refs, folder, MissingMedia::skip);
    if (state && media && documentState(*state).projectSession == session)
        documentState(*state).updateAssets(media->assets);
}

// The change joined with the unsaved edits into the project, as one step "Edit on Disk", or kept
// aside; either way it is read, and a read-back of it under way is dropped.
Result<void> takeChange(AppState &state, const QUrl &url, const QByteArray &bytes)
{
    const QString path = localPath(url);
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).path());
    const Result<ProjectDocument> document = ProjectDocument::read(bytes);
    const std::optional<GuessedMedia> media
        = document ? guessedMedia(state, *document, folder) : std::nullopt;
    std::optional<Project> joined;
    if (media) {
        const DiskVersion disk {bytes, baseOf(knownBytes(state)), projectOf(*document, media->assets)};
        TRY_LET(joined, joinWithEdits(state, disk));
        projectFileState(state).lastWrittenValue = disk.project;
    } else {
        TRY(keepAside(state, bytes,
                      QStringLiteral("%1's project.json changed on disk before the editor read it, and the "
                                     "editor saved its own project over it.")
                          .arg(projectName(state))));
    }
    projectFileState(state).lastWrittenProject = bytes;
    ProjectWatch &watch = projectWatch(state);
    watch.taken = ++watch.reads;
    if (joined) {
        const double end = std::max(joined->videoDuration(), joined->audioDuration());
        documentState(state).commitEdit(*joined, QStringLiteral("Edit on Disk"),
                                        std::min(preview(state).currentTime(), end), true);
        noteDocumentVersion(state, document->version);
        if (!media->unknown.isEmpty())
            Async::detach(probeJoinedMedia(StatePointer(&state), media->unknown, folder));
    }
    return {};
}

// The write, with a change that came from elsewhere taken first. False when the project is clean
// and the change is the read-back's to take. A change a read-back is still taking in is joined
// first, then whatever the file holds since: the file may no longer hold the change at all (a
// half-written file in its place), and dropping the read-back would leave it in no file.
Result<bool> writeTakingChanges(AppState &state, const QUrl &url)
{
    const std::optional<QByteArray> &reading = projectFileState(state).lastWrittenProject;
    if (projectWatch(state).takingARead() && reading && documentState(state).isDirty())
        TRY(takeChange(state, url, QByteArray(*reading)));
    if (const std::optional<QByteArray> change = unreadChange(state, localPath(url))) {
        if (!documentState(state).isDirty())
            return false;
        TRY(takeChange(state, url, *change));
    }
    state.ports().media.syncStyles(state);
    if (const Result<void> written = writeIfChanged(state, url); !written)
        return Error {QStringLiteral("Could not save ") + projectName(state) + QStringLiteral(": ")
                      + written.error().message};
    return true;
}

Result<bool> saveLocked(AppState &state, const QUrl &url)
{
    if (const std::optional<Error> refusal = newerFileRefusal(state, url)) {
        // Unchanged, the project is all in the newer file already: nothing is lost, nothing to say.
        if (documentState(state).isDirty())
            return *refusal;
        return false;
    }
    return writeTakingChanges(state, url);
}

} // namespace

Result<bool> save(AppState &state)
{
    const std::optional<QUrl> url = documentState(state).projectURL();
    if (!url || !Workspace::isProjectDocument(*url))
        return false;
    // What is written is a step of the history: a run of typing still open ends in its step.
    documentState(state).settleLiveEdit();
    documentState(state).cancelWorkspaceSave();
    // One save of a project at a time, across editors: from the read of the file to the write.
    const Result<FolderLock> lock = FolderLock::take(QFileInfo(localPath(*url)).path(), kLockPatience);
    if (!lock)
        return Error {QStringLiteral("Could not save ") + projectName(state) + QStringLiteral(": ")
                      + lock.error().message};
    TRY_LET(const bool saved, saveLocked(state, *url));
    if (!saved)
        return false;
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

void saveDue(AppState &state)
{
    // A change written elsewhere is read first: it is joined with the edits, then saved with them.
    if (changedUnread(state)) {
        reloadFromDisk(state);
        return;
    }
    showRefusal(state, save(state));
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
