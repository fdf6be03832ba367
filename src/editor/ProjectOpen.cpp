// Opening a project document: read and decode it, import its media (all files at once), then
// replace the open project in one step. Until that last step nothing of the open project changes,
// so a file that cannot be read or imported leaves the project, its history and its location as
// they were. Edits and other opens may run while the imports are awaited; the open that finishes
// last leaves its project open.

#include "ProjectFiles.h"

#include "AppState.h"
#include "Autosave.h"
#include "DocumentMedia.h"
#include "MediaSeams.h"
#include "NewerDocument.h"
#include "ProjectFileState.h"
#include "RefusalAlert.h"
#include "StatePointer.h"
#include "WorkspaceProjectSeams.h"
#include "model/CanonicalPath.h"
#include "model/ProjectDocument.h"
#include "model/WorkspacePaths.h"
#include "platform/Async.h"
#include "platform/RegularFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

// Only a regular file of a document's size: a device or a named pipe in its place would grow the
// editor without bound or hold the main thread for ever.
Result<QByteArray> readWholeFile(const QString &path)
{
    const Result<QByteArray, int> bytes = RegularFile::readOrErrno(path, ProjectDocument::maxBytes);
    if (bytes)
        return *bytes;
    const QString name = QFileInfo(path).fileName();
    switch (bytes.error()) {
    case EINVAL:
        return Error {QStringLiteral("Could not open %1: it is not a regular file.").arg(name)};
    case EFBIG:
        return Error {
            QStringLiteral("Could not open %1: it is larger than 1 GB, too large for a project.").arg(name)};
    default:
        return Error {QStringLiteral("Could not open %1: %2.")
                          .arg(name, QString::fromLocal8Bit(std::strerror(bytes.error())))};
    }
}

} // namespace

void openProject(AppState &state, const QUrl &url, std::function<void()> then)
{
    Async::detach([](StatePointer self, QUrl url, std::function<void()> then) -> QCoro::Task<> {
        const Result<void> opened = co_await openDocument(*self, url);
        if (!self)
            co_return;
        showRefusal(*self, opened);
        if (opened && then)
            then();
    }(StatePointer(&state), url, std::move(then)));
}

QCoro::Task<Result<void>> openDocument(AppState &state, QUrl url)
{
    const StatePointer self(&state);
    const Result<QByteArray> bytes = readWholeFile(localPath(url));
    const Result<ProjectDocument> document
        = bytes ? ProjectDocument::read(*bytes) : Result<ProjectDocument>(bytes.error());
    if (!document)
        co_return document.error();
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(localPath(url)).path());
    const std::optional<DocumentMedia> media
        = co_await importDocumentMedia(state, document->assetRefs, folder, MissingMedia::stop);
    if (!self || !media)
        co_return Error {QStringLiteral("The project was not opened.")};
    if (!media->failures.isEmpty())
        co_return media->failures.first().reason;
    Project opened = document->project;
    opened.tracks = withoutOrphanClips(opened.tracks, media->assets);
    opened.assets = media->assets;
    state.adoptProject(std::move(opened));
    noteDocumentVersion(state, document->version);
    state.projectURL.set(url);
    state.isDirty.set(false);
    projectFileState(state).lastWrittenProject
        = Workspace::isProjectDocument(url) ? std::optional<QByteArray>(*bytes) : std::nullopt;
    if (canonicalPath(url) != canonicalPath(recoveryURL()))
        noteOpened(state, url);
    startProjectWatcher(state);
    rebuildPreview(state, 0.0);
    co_return Result<void> {};
}
