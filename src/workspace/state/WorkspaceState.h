#pragma once

// The workspace's values for one editor state: the attached folder and the editor's copy of it
// (its projects, media folders, about text, default canvas, the one-time hints already shown and
// whether a video was ever made there), the workspaces opened before, and the workspace's sheets.
// The commands that change the workspace refresh the copy after each change; nothing watches the
// marker. The editor below reads the folder and the copy through its workspace port
// (WorkspacePort, editor/ports/EditorPorts.h), which the program wires to this unit.
//
// A project's length and badges come from its document, which may be as large as the read limit:
// the state keeps the summary of each document version it read, and a refresh lists the projects
// at once with the summaries it has, reads the others on the document thread, and lists again
// with them. A save records the summary of what it wrote, so it costs no read.
//
// Failure: refreshing never fails (the readers' defaults stand in). A hint whose marker write fails
// stays recorded in memory until the next refresh re-reads the marker.
//
// Threads: main thread, like the state; documents are read on the document thread
// (platform/process/DocumentPool.h).

#include "model/project/AspectPreset.h"
#include "model/workspace/WorkspaceEntry.h"
#include "platform/Observed.h"
#include "workspace/projects/ProjectEntries.h"

#include <QCoroTask>
#include <QHash>

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class AppState;
class FolderWatcher;

struct WorkspaceState
{
    WorkspaceState();
    ~WorkspaceState();

    // The attached folder, and what refreshWorkspace() last read of it.
    Observed<std::optional<QUrl>> workspaceURL;
    Observed<QList<Workspace::Entry>> workspaceProjects;
    Observed<QList<QUrl>> mediaFolders;
    Observed<std::optional<QString>> workspaceAbout;
    Observed<AspectPreset> workspaceCanvas {AspectPreset::portrait};
    Observed<bool> hadVideos {false};
    Observed<QSet<QString>> seenHints;
    // The workspaces opened before, newest first, as the preferences held them when this was made.
    Observed<QList<QUrl>> recentWorkspaces;
    // The sheets and the project window's Video panel.
    Observed<bool> newWorkspaceSheet {false};
    Observed<bool> newVideoSheet {false};
    Observed<bool> workspacePanel {false};
    // A consolidation of the workspace's media runs.
    Observed<bool> consolidating {false};
    // Watches the attached workspace's settings folder; none without a workspace or when the
    // folder cannot be watched.
    std::unique_ptr<FolderWatcher> settingsWatcher;

    // The summary of each project.json read or written, by path, for the version it was read from.
    struct KnownSummary
    {
        Workspace::DocumentStamp stamp;
        Workspace::Summary summary;
    };
    QHash<QString, KnownSummary> summaries;
};

// The state's workspace values, one of the workspace's units (WorkspaceUnits.h).
WorkspaceState &workspaceState(const AppState &state);

// Re-reads the workspace's projects and marker keys into the state; without a workspace the
// fields take their empty values (no projects or folders, no about text, portrait, no hints,
// no videos). Projects whose documents it has not read yet are listed with the fallbacks until a
// task reads them and lists the projects again.
void refreshWorkspace(AppState &state);
// The same, ending once those documents are read and the projects listed again: for a caller
// that reports the lengths and badges itself.
QCoro::Task<> refreshWorkspaceFully(AppState &state);
// Records `summary` for the project.json at `path` as it is on disk now: the editor has just
// written it from the project it holds.
void noteSummary(AppState &state, const QString &path, const Workspace::Summary &summary);

// Records a one-time hint ("exportDone") as shown: in seenHints, and with a workspace in the
// marker's seen list, sorted. A hint already recorded writes nothing.
void markSeen(AppState &state, const QString &hint);
