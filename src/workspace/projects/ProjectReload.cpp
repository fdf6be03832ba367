#include "workspace/projects/ProjectReload.h"

#include "editor/files/DocumentMedia.h"
#include "editor/files/NewerDocument.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/DocumentState.h"
#include "editor/state/ProjectFileState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/StatePointer.h"
#include "media/Preview.h"
#include "model/project/ProjectDocument.h"
#include "model/workspace/CanonicalPath.h"
#include "model/workspace/WorkspacePaths.h"
#include "platform/Async.h"
#include "platform/DocumentPool.h"
#include "platform/FolderWatcher.h"
#include "platform/RegularFile.h"
#include "workspace/projects/ProjectWatch.h"
#include "workspace/state/WorkspaceState.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtConcurrent>

#include <algorithm>
#include <cstring>

namespace {

// What a read-back read, and what must still hold for it to commit.
struct Reading
{
    ProjectDocument document;
    QUrl url;
    quint64 read = 0;
    quint64 session = 0;
};

// True when the regular file at `path` holds exactly `bytes`. Read in pieces into one small
// buffer: the editor's own save, the common case, then costs no copy of the whole file.
bool holdsExactly(const QString &path, const QByteArray &bytes)
{
    constexpr qint64 kPiece = 1 << 20;
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() != bytes.size()
        || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    QByteArray buffer(kPiece, Qt::Uninitialized);
    for (qint64 at = 0; at < bytes.size();) {
        const qint64 got = file.read(buffer.data(), kPiece);
        if (got <= 0 || got > bytes.size() - at
            || std::memcmp(buffer.constData(), bytes.constData() + at, size_t(got)) != 0)
            return false;
        at += got;
    }
    return file.read(buffer.data(), 1) == 0;
}

bool isStillCurrent(AppState &state, const Reading &reading)
{
    return projectWatch(state).reads == reading.read && documentState(state).projectSession == reading.session
        && documentState(state).projectURL() == reading.url;
}

// Keeps the editor's record of an id whose reference still names the same file.
KnownAsset knownAssets(StatePointer state)
{
    return [state](const QUuid &id, const QUrl &file) -> std::optional<MediaAsset> {
        const auto known = documentState(*state).project().assets.constFind(id);
        if (known == documentState(*state).project().assets.constEnd()
            || canonicalPath(known->url) != canonicalPath(file))
            return std::nullopt;
        return *known;
    };
}

Project projectOf(const ProjectDocument &document, const DocumentMedia &media)
{
    Project project = document.project;
    project.assets = media.assets;
    project.tracks = withoutOrphanClips(project.tracks, media.assets);
    for (Track &track : project.tracks)
        track.normalize();
    return project;
}

QString leftOutMessage(const QString &name, const QList<DocumentMedia::Failure> &failures)
{
    QStringList lines {name
                       + QStringLiteral("'s project.json on disk names files that could not be loaded; "
                                        "their clips were removed:")};
    for (const DocumentMedia::Failure &failure : failures)
        lines << localPath(failure.file) + QStringLiteral(": ") + failure.reason.message;
    return lines.join(QLatin1Char('\n'));
}

QCoro::Task<> commitReading(StatePointer state, Reading reading)
{
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(localPath(reading.url)).path());
    const std::optional<DocumentMedia> media = co_await importDocumentMedia(
        *state, reading.document.assetRefs, folder, MissingMedia::skip, knownAssets(state));
    if (!state || !media || !isStillCurrent(*state, reading))
        co_return;
    const Project next = projectOf(reading.document, *media);
    const double end = std::max(next.videoDuration(), next.audioDuration());
    documentState(*state).commit(next, QStringLiteral("Edit on Disk"),
                                 std::min(preview(*state).currentTime(), end), true);
    noteDocumentVersion(*state, reading.document.version);
    documentState(*state).cancelWorkspaceSave();
    documentState(*state).isDirty.set(false);
    refreshWorkspace(*state);
    if (!media->failures.isEmpty())
        showRefusal(*state, Error {leftOutMessage(projectName(*state), media->failures)});
}

// What the document thread found in project.json: bytes the editor did not know, decoded.
struct Found
{
    QByteArray bytes;
    Result<ProjectDocument> document;
};

// On the document thread. Nothing for a file that cannot be read or holds exactly `known`.
std::optional<Found> readChanged(const QString &path, const std::optional<QByteArray> &known)
{
    if (known && holdsExactly(path, *known))
        return std::nullopt;
    std::optional<QByteArray> bytes = RegularFile::read(path, ProjectDocument::maxBytes);
    if (!bytes || known == *bytes)
        return std::nullopt;
    Result<ProjectDocument> document = ProjectDocument::read(*bytes);
    return Found {std::move(*bytes), std::move(document)};
}

QCoro::Task<> readBack(StatePointer state, QUrl url)
{
    const quint64 session = documentState(*state).projectSession;
    // The future is named: GCC 12 destroys temporaries of an awaited expression twice.
    QFuture<std::optional<Found>> reading = QtConcurrent::run(&documentPool(), &readChanged, localPath(url),
                                                              projectFileState(*state).lastWrittenProject);
    std::optional<Found> found = co_await reading;
    // A save, another read or another project may have come meanwhile.
    if (!state || !found || documentState(*state).projectSession != session
        || documentState(*state).projectURL() != url
        || projectFileState(*state).lastWrittenProject == found->bytes)
        co_return;
    projectFileState(*state).lastWrittenProject = found->bytes;
    const quint64 read = ++projectWatch(*state).reads;
    if (!found->document) {
        showRefusal(*state,
                    Error {projectName(*state)
                           + QStringLiteral("'s project.json on disk is not a valid project; the app "
                                            "keeps its own copy.")});
        co_return;
    }
    co_await commitReading(state, Reading {std::move(found->document).value(), url, read, session});
}

} // namespace

namespace WorkspaceProject {

void startWatcher(AppState &state)
{
    ProjectWatch &watch = projectWatch(state);
    watch.watcher.reset();
    const std::optional<QUrl> folder = projectFolder(state);
    if (!folder)
        return;
    watch.watcher = FolderWatcher::create(localPath(*folder), {QStringLiteral("project.json")},
                                          [state = StatePointer(&state)] {
                                              if (state)
                                                  reloadFromDisk(*state);
                                          });
}

void stopWatcher(AppState &state)
{
    projectWatch(state).watcher.reset();
}

void reloadFromDisk(AppState &state)
{
    const std::optional<QUrl> url = documentState(state).projectURL();
    if (!url || !Workspace::isProjectDocument(*url))
        return;
    Async::detach(readBack(StatePointer(&state), *url));
}

} // namespace WorkspaceProject
