// Opening a project document. openDocument reads and decodes it, imports its media (all files at
// once), then replaces the open project in one step: until that step nothing of the open project
// changes, so a file that cannot be read or imported leaves the project, its history and its
// location as they were.
//
// openProject, the window's open, shows the document as soon as it is read: the project takes the
// document's clips with their media as the file names tell them (MediaPort::namedAsset(),
// editor/ports/EditorPorts.h), and the imported media replace those once the imports end, in the project and
// in the undo steps taken meanwhile, and the preview is built then, once. A file that fails its import then
// brings the earlier project back with its history; a document naming a file that is not there is opened the
// first way, since that import fails at once. Edits and other opens may run while the document is read and
// its imports are awaited; the last open to replace the project keeps it, and none replaces a
// project edited meanwhile without keeping those edits (OpenOrder.h).
//
// The document is read and decoded on the document thread (platform/process/DocumentPool.h): near the
// read limit that takes tens of seconds, through which the windows stay live.

#include "editor/files/ProjectFiles.h"

#include "editor/files/Autosave.h"
#include "editor/files/DocumentMedia.h"
#include "editor/files/NewerDocument.h"
#include "editor/files/OpenOrder.h"
#include "editor/ports/EditorPorts.h"
#include "editor/state/AppState.h"
#include "editor/state/ProjectFileState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/StatePointer.h"
#include "model/Try.h"
#include "model/project/ProjectDocument.h"
#include "model/workspace/CanonicalPath.h"
#include "model/workspace/WorkspacePaths.h"
#include "platform/files/FileStamp.h"
#include "platform/files/RegularFile.h"
#include "platform/process/Async.h"
#include "platform/process/DocumentPool.h"

#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QtConcurrent>

#include <cerrno>

namespace {

// The open ended before it could take its project: the state went, or the import stopped.
Error notOpened()
{
    return Error {QStringLiteral("The project was not opened.")};
}

// Only a regular file of a document's size: a device or a named pipe in its place would grow the
// editor without bound or hold the main thread for ever.
// A workspace video's document is always project.json: its folder names the video.
QString documentName(const QString &path)
{
    const QFileInfo file(path);
    return Workspace::isProjectDocument(QUrl::fromLocalFile(path)) ? file.dir().dirName() : file.fileName();
}

Result<QByteArray> readWholeFile(const QString &path)
{
    const Result<QByteArray, int> bytes = RegularFile::readOrErrno(path, ProjectDocument::maxBytes);
    if (bytes)
        return *bytes;
    const QString name = documentName(path);
    if (bytes.error() == EFBIG)
        return Error {
            QStringLiteral("Could not open %1: it is larger than 1 GB, too large for a project.").arg(name)};
    return Error {QStringLiteral("Could not open %1: %2.").arg(name, RegularFile::reason(bytes.error()))};
}

struct ReadDocument
{
    QUrl url;
    QByteArray bytes;
    ProjectDocument document;
    // Taken before the read: a change landing meanwhile then reads as one, never as none.
    std::optional<FileStamp> stamp;

    QUrl folder() const { return QUrl::fromLocalFile(QFileInfo(localPath(url)).path()); }
};

// On the document thread.
Result<ReadDocument> readDocument(const QUrl &url)
{
    const std::optional<FileStamp> stamp = FileStamp::of(localPath(url));
    TRY_LET(const QByteArray bytes, readWholeFile(localPath(url)));
    Result<ProjectDocument> document = ProjectDocument::read(bytes);
    if (!document)
        return Error {QStringLiteral("Could not open %1: it is not a readable project. %2")
                          .arg(documentName(localPath(url)), document.error().message)};
    return ReadDocument {url, bytes, std::move(document.value()), stamp};
}

QCoro::Task<Result<ReadDocument>> readInBackground(QUrl url)
{
    // The future is named: GCC 12 destroys temporaries of an awaited expression twice.
    QFuture<Result<ReadDocument>> reading = QtConcurrent::run(&documentPool(), &readDocument, url);
    co_return co_await reading;
}

// The document's project, with `assets` as its media, becomes the open project, clean, at the
// document's location.
void adoptDocument(AppState &state, const ReadDocument &read, const IDHash<MediaAsset> &assets)
{
    Project opened = read.document.project;
    opened.tracks = withoutOrphanClips(opened.tracks, assets);
    opened.assets = assets;
    state.adoptProject(std::move(opened));
    noteDocumentVersion(state, read.document.version);
    projectFileState(state).heldOnOpening = read.document.heldToRanges;
    state.projectURL.set(read.url);
    state.isDirty.set(false);
    const bool inWorkspace = Workspace::isProjectDocument(read.url);
    projectFileState(state).lastWrittenProject
        = inWorkspace ? std::optional<QByteArray>(read.bytes) : std::nullopt;
    projectFileState(state).lastWrittenValue
        = inWorkspace ? std::optional<Project>(state.project()) : std::nullopt;
    projectFileState(state).notice.reset();
    projectFileState(state).diskStamp = inWorkspace ? std::nullopt : read.stamp;
}

// The window's word on a document that needed values brought within range.
void showHeldOnOpening(AppState &state)
{
    if (const std::optional<QString> note = heldOnOpeningNote(state))
        showRefusal(state, Error {*note});
}

// What waits for the document's media: the recent documents, the watcher and the preview.
void settleDocument(AppState &state, const QUrl &url)
{
    if (canonicalPath(url) != canonicalPath(recoveryURL()))
        noteOpened(state, url);
    state.ports().workspace.startProjectWatcher(state);
    state.ports().media.rebuildPreview(state, 0.0);
}

QCoro::Task<Result<void>> openWhole(AppState &state, ReadDocument read, const OpenInFlight &open)
{
    const StatePointer self(&state);
    QCoro::Task<std::optional<DocumentMedia>> importing
        = importDocumentMedia(state, read.document.assetRefs, read.folder(), MissingMedia::stop);
    const std::optional<DocumentMedia> media = co_await std::move(importing);
    if (!self || !media)
        co_return notOpened();
    if (!media->failures.isEmpty())
        co_return media->failures.first().reason;
    if (const Result<void> may = open.mayReplace(); !may)
        co_return may;
    adoptDocument(state, read, media->assets);
    settleDocument(state, read.url);
    co_return Result<void> {};
}

// The open project as a shown document gives it back when one of its files fails.
struct EarlierProject
{
    explicit EarlierProject(AppState &state)
        : project(state.project())
        , url(state.projectURL())
        , dirty(state.isDirty())
        , file(projectFileState(state))
        , history(state.history())
    {
    }

    void restore(AppState &state) const
    {
        state.adoptProject(project);
        state.restoreHistory(history);
        state.projectURL.set(url);
        state.isDirty.set(dirty);
        projectFileState(state) = file;
        state.ports().media.rebuildPreview(state, 0.0);
    }

    Project project;
    std::optional<QUrl> url;
    bool dirty;
    ProjectFileState file;
    DocumentState::History history;
};

QCoro::Task<> openShown(StatePointer self, QUrl url, std::function<void()> then)
{
    const OpenInFlight open(*self, url);
    QCoro::Task<Result<ReadDocument>> reading = readInBackground(url);
    Result<ReadDocument> document = co_await std::move(reading);
    if (!self)
        co_return;
    if (!document) {
        showRefusal(*self, document.error());
        co_return;
    }
    const ReadDocument &read = *document;
    const std::optional<IDHash<MediaAsset>> named = namedMedia(*self, read.document.assetRefs, read.folder());
    if (!named) {
        QCoro::Task<Result<void>> whole = openWhole(*self, read, open);
        const Result<void> opened = co_await std::move(whole);
        if (!self)
            co_return;
        showRefusal(*self, opened);
        if (opened)
            showHeldOnOpening(*self);
        if (opened && then)
            then();
        co_return;
    }
    if (const Result<void> may = open.mayReplace(); !may) {
        showRefusal(*self, may.error());
        co_return;
    }
    const EarlierProject earlier(*self);
    adoptDocument(*self, read, *named);
    showHeldOnOpening(*self);
    const quint64 session = self->projectSession;
    // The probes start once the window is made: on a busy machine they would take the processor
    // from it. The preview is built once, over the probed media; until then the earlier one only
    // stops playing.
    if (then)
        then();
    self->ports().media.stopPlayback(*self);
    QCoro::Task<std::optional<DocumentMedia>> importing
        = importDocumentMedia(*self, read.document.assetRefs, read.folder(), MissingMedia::stop);
    const std::optional<DocumentMedia> media = co_await std::move(importing);
    // Another open, a new project or a reset replaced this one meanwhile: it keeps the editor.
    if (!self || !media || self->projectSession != session)
        co_return;
    if (!media->failures.isEmpty()) {
        earlier.restore(*self);
        showRefusal(*self, media->failures.first().reason);
        co_return;
    }
    // What was edited meanwhile stays, and its undo steps take the imported media too.
    self->updateAssets(media->assets);
    settleDocument(*self, read.url);
}

} // namespace

void openProject(AppState &state, const QUrl &url, std::function<void()> then)
{
    Async::detach(openShown(StatePointer(&state), url, std::move(then)));
}

std::optional<QString> heldOnOpeningNote(const AppState &state)
{
    const QStringList &held = projectFileState(state).heldOnOpening;
    if (held.isEmpty())
        return std::nullopt;
    return QStringLiteral("Some values in %1 were out of range and were brought within it (%2). Saving keeps "
                          "them so.")
        .arg(projectName(state), held.join(QStringLiteral(", ")));
}

QCoro::Task<Result<void>> openDocument(AppState &state, QUrl url)
{
    const StatePointer self(&state);
    const OpenInFlight open(state, url);
    QCoro::Task<Result<ReadDocument>> reading = readInBackground(url);
    Result<ReadDocument> read = co_await std::move(reading);
    if (!self)
        co_return notOpened();
    if (!read)
        co_return read.error();
    QCoro::Task<Result<void>> whole = openWhole(state, std::move(read.value()), open);
    const Result<void> opened = co_await std::move(whole);
    co_return opened;
}
