/*
 * Fills the editor's copy of the attached workspace and keeps the summaries of its projects. A
 * refresh runs refreshNow() on the main thread, which sets every field at once and returns the
 * documents whose summary is missing or outdated. listWithSummaries() reads those on the document
 * thread, stores the results and lists the projects a second time. The summaries map links the two
 * passes, and noteSummary() adds to it after a save so that the next refresh finds the document
 * known.
 */
#include "workspace/state/WorkspaceState.h"

#include "workspace/folder/WorkspaceMarker.h"
#include "workspace/projects/ProjectEntries.h"
#include "workspace/state/WorkspaceUnits.h"

#include "editor/state/StatePointer.h"
#include "platform/files/FolderWatcher.h"
#include "platform/preferences/AppDefaults.h"
#include "platform/preferences/RecentWorkspaces.h"
#include "platform/process/Async.h"
#include "platform/process/DocumentPool.h"

#include <QCoroFuture>
#include <QStringList>
#include <QtConcurrent>

#include <algorithm>

WorkspaceState::WorkspaceState()
    : recentWorkspaces(Workspace::recent(AppDefaults::standard()))
{
}

WorkspaceState::~WorkspaceState() = default;

// Takes a const state but returns changeable values, so readers and commands share this one
// accessor.
WorkspaceState &workspaceState(const AppState &state)
{
    return workspaceUnits(state).values;
}

namespace {

// One document's result on its way from the document thread to the main thread. It holds values
// only, so the reading never touches the live state.
struct ReadSummary
{
    QString path;
    Workspace::DocumentStamp stamp;
    Workspace::Summary summary;
};

// On the document thread. The stamp comes first: a file that changes while it is read keeps a
// summary under its older stamp, and is read again.
QList<ReadSummary> readSummaries(const QStringList &documents)
{
    QList<ReadSummary> read;
    for (const QString &path : documents) {
        if (const std::optional<Workspace::DocumentStamp> stamp = Workspace::stampOf(path))
            read.append({path, *stamp, Workspace::readSummary(path)});
    }
    return read;
}

// The projects listed with the summaries known; the documents of those without one.
QStringList listProjects(WorkspaceState &values, const QUrl &workspace)
{
    QStringList unread;
    values.workspaceProjects.set(
        Workspace::entries(workspace,
                           [&](const QString &document,
                               const Workspace::DocumentStamp &stamp) -> std::optional<Workspace::Summary> {
                               // A summary counts only for the stamp it was stored with. If a
                               // document was stored under stamp A and is now at stamp B, the
                               // lookup fails, the project is listed without a summary and its
                               // path goes to the unread list.
                               const auto known = values.summaries.constFind(document);
                               if (known != values.summaries.constEnd() && known->stamp == stamp)
                                   return known->summary;
                               unread.append(document);
                               return std::nullopt;
                           }));
    return unread;
}

// The parameters are taken by value because a detached task outlives the call that started it.
QCoro::Task<> listWithSummaries(StatePointer state, QUrl workspace, QStringList unread)
{
    // The future is named: GCC 12 destroys temporaries of an awaited expression twice.
    QFuture<QList<ReadSummary>> reading = QtConcurrent::run(&documentPool(), &readSummaries, unread);
    const QList<ReadSummary> read = co_await reading;
    // The state may have been destroyed while the documents were read.
    if (!state)
        co_return;
    WorkspaceState &values = workspaceState(*state);
    // Stored before the workspace is compared: the entries are keyed by path and stamp, so they
    // stay useful even if another workspace has been attached meanwhile. Only the listing must not
    // run then, as it would put the old workspace's projects into the new one's fields.
    for (const ReadSummary &one : read)
        values.summaries.insert(one.path, {one.stamp, one.summary});
    if (values.workspaceURL() != workspace)
        co_return;
    // A document that changed meanwhile is read again, by a task of its own.
    if (const QStringList changed = listProjects(values, workspace); !changed.isEmpty())
        Async::detach(listWithSummaries(state, workspace, changed));
}

// Lists everything but the summaries not known yet, which it returns.
QStringList refreshNow(AppState &state)
{
    WorkspaceState &values = workspaceState(state);
    const std::optional<QUrl> workspace = values.workspaceURL();
    // The summaries are kept when no workspace is attached, so attaching the same one again need
    // not read unchanged documents.
    if (!workspace) {
        values.workspaceProjects.set({});
        values.mediaFolders.set({});
        values.workspaceAbout.set(std::nullopt);
        values.workspaceCanvas.set(AspectPreset::portrait);
        values.seenHints.set({});
        values.hadVideos.set(false);
        return {};
    }
    const QStringList unread = listProjects(values, *workspace);
    values.mediaFolders.set(Workspace::mediaFolders(*workspace));
    values.workspaceAbout.set(Workspace::about(*workspace));
    values.workspaceCanvas.set(Workspace::canvas(*workspace));
    values.seenHints.set(Workspace::seen(*workspace));
    values.hadVideos.set(Workspace::hadVideos(*workspace));
    return unread;
}

} // namespace

void refreshWorkspace(AppState &state)
{
    // Dereferencing the folder is sound here because refreshNow() returns an empty list when there
    // is no workspace.
    if (const QStringList unread = refreshNow(state); !unread.isEmpty())
        Async::detach(listWithSummaries(StatePointer(&state), *workspaceState(state).workspaceURL(), unread));
}

// Waits for one round of reading. Documents that change during that round are read by a further
// detached task, which this one does not wait for. The state reference is not used after the
// await.
QCoro::Task<> refreshWorkspaceFully(AppState &state)
{
    const QStringList unread = refreshNow(state);
    if (!unread.isEmpty())
        co_await listWithSummaries(StatePointer(&state), *workspaceState(state).workspaceURL(), unread);
}

void noteSummary(AppState &state, const QString &path, const Workspace::Summary &summary)
{
    // Without a stamp nothing is recorded, and the next refresh reads the document. The project
    // list itself is not touched here; it shows the new summary after a refresh.
    if (const std::optional<Workspace::DocumentStamp> stamp = Workspace::stampOf(path))
        workspaceState(state).summaries.insert(path, {*stamp, summary});
}

void markSeen(AppState &state, const QString &hint)
{
    WorkspaceState &values = workspaceState(state);
    if (values.seenHints().contains(hint))
        return;
    QSet<QString> hints = values.seenHints();
    hints.insert(hint);
    values.seenHints.set(hints);
    const std::optional<QUrl> workspace = values.workspaceURL();
    // Without a workspace the hint lives in memory only, and the next refresh clears it.
    if (!workspace)
        return;
    // A QSet has no dependable order, so sorting gives the same marker content for the same hints.
    QStringList sorted(hints.begin(), hints.end());
    std::sort(sorted.begin(), sorted.end());
    JSONValue::Array seen;
    for (const QString &name : sorted)
        seen.append(name);
    // A failed write is no loss: the hint is recorded in memory until the next refresh.
    (void)Workspace::updateMarker(
        *workspace, [&](JSONValue::Object &object) { object.insert(QStringLiteral("seen"), seen); });
}
