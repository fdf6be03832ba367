#pragma once

// The workspace's values for one editor state: the attached folder and the editor's copy of it
// (its projects, media folders, about text, default canvas, the one-time hints already shown and
// whether a video was ever made there), the workspaces opened before, and the workspace's sheets.
// The commands that change the workspace refresh the copy after each change; nothing watches the
// marker. The editor below reads the folder and the copy through its seams
// (editor/WorkspaceProjectSeams.h), which the program wires to this unit.
//
// Failure: refreshing never fails (the readers' defaults stand in). A hint whose marker write fails
// stays recorded in memory until the next refresh re-reads the marker.
//
// Threads: main thread, like the state.

#include "model/AspectPreset.h"
#include "model/WorkspaceEntry.h"
#include "platform/Observed.h"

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
};

// The state's workspace values, made on first use and kept by the state (AttachedServices.h in
// the editor).
WorkspaceState &workspaceState(const AppState &state);

// Re-reads the workspace's projects and marker keys into the state; without a workspace the
// fields take their empty values (no projects or folders, no about text, portrait, no hints,
// no videos).
void refreshWorkspace(AppState &state);

// Records a one-time hint ("exportDone") as shown: in seenHints, and with a workspace in the
// marker's seen list, sorted. A hint already recorded writes nothing.
void markSeen(AppState &state, const QString &hint);
