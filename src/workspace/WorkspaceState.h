#pragma once

// The editor's copy of the attached workspace: its projects, media folders, about text, default
// canvas, the one-time hints already shown and whether a video was ever made there. The commands
// that change the workspace refresh the copy after each change; nothing watches the marker.
//
// Failure: refreshing never fails (the readers' defaults stand in). A hint whose marker write fails
// stays recorded in memory until the next refresh re-reads the marker.
//
// Threads: main thread, like the state.

#include <QString>

class AppState;

// Re-reads the workspace's projects and marker keys into the state; without a workspace the
// fields take their empty values (no projects or folders, no about text, portrait, no hints,
// no videos).
void refreshWorkspace(AppState &state);

// Records a one-time hint ("exportDone") as shown: in seenHints, and with a workspace in the
// marker's seen list, sorted. A hint already recorded writes nothing.
void markSeen(AppState &state, const QString &hint);
