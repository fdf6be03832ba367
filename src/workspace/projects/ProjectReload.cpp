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
#include "platform/files/FolderWatcher.h"
#include "platform/files/RegularFile.h"
#include "platform/process/Async.h"
#include "platform/process/DocumentPool.h"
#include "workspace/projects/DiskChange.h"
#include "workspace/projects/DiskVersion.h"
#include "workspace/projects/ProjectWatch.h"
#include "workspace/state/WorkspaceState.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtConcurrent>

#include <algorithm>

namespace {

// What a read-back read, and what must still hold for it to commit.
struct Reading
{
    ProjectDocument document;
    QByteArray bytes;
    // The file as the editor last knew it, read as this reading reads: where the disk's change
    // started from.
    std::optional<Project> base;
    QUrl url;
    quint64 read = 0;
    quint64 session = 0;
};

bool isStillCurrent(AppState &state, const Reading &reading)
{
    return projectWatch(state).reads == reading.read && documentState(state).projectSession == reading.session
        && documentState(state).projectURL() == reading.url;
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

// The editor's unsaved edits joined with the disk's change when they touched different things;
// else none, the editor keeping its project and the disk's version kept aside.
std::optional<Project> joinedWithUnsavedEdits(AppState &state, const Reading &reading, const Project &theirs)
{
    Result<std::optional<Project>> joined
        = WorkspaceProject::joinWithEdits(state, {reading.bytes, reading.base, theirs});
    showRefusal(state, joined);
    return joined ? *joined : std::nullopt;
}

// The disk's project, joined with the unsaved edits if any, as one step. When that is the disk's
// project itself, the editor is clean and writes nothing back; else the next save writes the join.
QCoro::Task<> commitReading(StatePointer state, Reading reading)
{
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(localPath(reading.url)).path());
    const std::optional<DocumentMedia> media = co_await importDocumentMedia(
        *state, reading.document.assetRefs, folder, MissingMedia::skip, WorkspaceProject::knownAssets(state));
    // A save meanwhile wrote over what this read, having kept it aside (ProjectSaving.h).
    if (!state || !media || !isStillCurrent(*state, reading)
        || projectFileState(*state).lastWrittenProject != reading.bytes)
        co_return;
    const Project next = WorkspaceProject::projectOf(reading.document, media->assets);
    const std::optional<Project> kept
        = documentState(*state).isDirty() ? joinedWithUnsavedEdits(*state, reading, next) : next;
    projectFileState(*state).lastWrittenValue = next;
    if (kept) {
        const double end = std::max(kept->videoDuration(), kept->audioDuration());
        documentState(*state).commitEdit(*kept, QStringLiteral("Edit on Disk"),
                                         std::min(preview(*state).currentTime(), end), true);
        // A newer version's file taken in, joined or whole, is saved over only after a yes.
        noteDocumentVersion(*state, reading.document.version);
    }
    if (kept == next) {
        documentState(*state).cancelWorkspaceSave();
        documentState(*state).isDirty.set(false);
    }
    refreshWorkspace(*state);
    if (!media->failures.isEmpty())
        showRefusal(*state, Error {leftOutMessage(projectName(*state), media->failures)});
}

// What the document thread found in project.json: bytes the editor did not know, decoded, and the
// bytes it knew, decoded the same way.
struct Found
{
    QByteArray bytes;
    Result<ProjectDocument> document;
    std::optional<Project> base;
};

// On the document thread. Nothing for a file that cannot be read or holds exactly `known`.
std::optional<Found> readChanged(const QString &path, const std::optional<QByteArray> &known)
{
    if (known && WorkspaceProject::holdsExactly(path, *known))
        return std::nullopt;
    std::optional<QByteArray> bytes = RegularFile::read(path, ProjectDocument::maxBytes);
    if (!bytes || known == *bytes)
        return std::nullopt;
    Result<ProjectDocument> document = ProjectDocument::read(*bytes);
    return Found {std::move(*bytes), std::move(document), WorkspaceProject::baseOf(known)};
}

// After a read-back taken or dropped: a change that came meanwhile is read next, and unsaved edits
// kept are saved on the debounced timer.
void settle(AppState &state)
{
    if (WorkspaceProject::changedUnread(state)) {
        WorkspaceProject::reloadFromDisk(state);
        return;
    }
    DocumentState &document = documentState(state);
    if (document.isDirty() && !document.workspaceSaveTimer().isActive())
        document.isDirty.set(true);
}

// The bytes a current read found, known from now on: reported when they hold no project, else
// joined with the edits or taken whole.
QCoro::Task<> take(StatePointer state, Found found, QUrl url, quint64 read, quint64 session)
{
    projectWatch(*state).readFrom = projectFileState(*state).lastWrittenProject;
    projectFileState(*state).lastWrittenProject = found.bytes;
    if (!found.document) {
        showRefusal(*state,
                    Error {projectName(*state)
                           + QStringLiteral("'s project.json on disk is not a valid project; the app "
                                            "keeps its own copy.")});
        co_return;
    }
    co_await commitReading(state,
                           Reading {std::move(found.document).value(), std::move(found.bytes),
                                    std::move(found.base), url, read, session});
}

QCoro::Task<> readBack(StatePointer state, QUrl url)
{
    const quint64 session = documentState(*state).projectSession;
    const std::optional<QByteArray> known = projectFileState(*state).lastWrittenProject;
    // The future is named: GCC 12 destroys temporaries of an awaited expression twice.
    QFuture<std::optional<Found>> reading
        = QtConcurrent::run(&documentPool(), &readChanged, localPath(url), known);
    std::optional<Found> found = co_await reading;
    if (!state || !found || documentState(*state).projectSession != session
        || documentState(*state).projectURL() != url)
        co_return;
    // A save or another read-back came meanwhile: what this one read may be older than the file.
    if (projectFileState(*state).lastWrittenProject != known) {
        settle(*state);
        co_return;
    }
    const quint64 read = ++projectWatch(*state).reads;
    co_await take(state, std::move(*found), url, read, session);
    if (!state)
        co_return;
    projectWatch(*state).taken = std::max(projectWatch(*state).taken, read);
    settle(*state);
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
