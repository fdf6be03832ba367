#pragma once

// Attaching a workspace folder to the editor state, closing it again, its about text and its
// generated files. While one is attached, the caption style store, the text favourites and the
// transcription settings live in its settings/ files, the transcript cache in its
// cache/transcripts, and the settings folder is watched: an outside edit of a settings file
// reloads all three, and the project's captions take the styles once.
//
// Invariants: attaching sets the folder up first; when that fails nothing else happens, so the
// editor stays as it was, attached or not. Attaching while attached points everything at the new
// folder without closing the first. The open project stays open, apart from its captions taking the
// new styles.
//
// Closing saves the open workspace project first and goes no further when that save fails and the
// project is still changed: the edits are never thrown away behind a failed save. Nothing is
// deleted on disk; the workspace stays among the recent ones but is not attached at the next
// launch.
//
// Threads: main thread, with the file work of set-up done there, synchronously. The settings
// watcher calls back on the main thread and holds the state weakly.

#include "model/Result.h"

#include <QUrl>

class AppState;

// Sets the folder up and attaches it; with `remember` it is also the workspace of the next launch
// and first among the recent workspaces. Fails with set-up's error, having changed nothing.
Result<void> useWorkspace(AppState &state, const QUrl &folder, bool remember);

// Attaches the remembered workspace again when something is at its path; a failure is raised as
// the window's alert. A remembered folder that is gone is passed over and stays remembered.
void attachWorkspaceAtLaunch(AppState &state);

// Detaches the workspace, leaving an empty untitled project and the welcome window. Ok when no
// workspace is attached afterwards; the save's refusal when the open project could not be saved.
Result<void> closeWorkspace(AppState &state);

// Stores the trimmed text as the workspace's about text, with the canvas it asks for; an empty
// text removes about and keeps canvas. A failed write says why. Without a workspace nothing
// happens.
Result<void> setWorkspaceAbout(AppState &state, const QString &about);

// Shows the workspace's guide file in the file manager (whether or not it exists yet).
void revealWorkspace(AppState &state);

// Regenerates the attached workspace's generated files; a failure is only logged.
void syncGuide(AppState &state);
