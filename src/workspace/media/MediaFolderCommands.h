#pragma once

// The workspace's media folders, as the editor state's commands: folders anywhere on disk whose
// files the workspace's projects use where they lie. Adding and removing rewrite the marker's list
// and refresh the generated files; counting and consolidating find which projects still depend on
// a folder and copy those files into each project, so the folder can go without breaking a video.
//
// Invariants: the state's mediaFolders follows the marker; a failed marker write changes neither.
// A library (a folder with library.db) is always listed by its root. Consolidation copies and
// never moves or deletes the folder's files. The open project is consolidated from memory,
// without an undo step and without marking it dirty, then saved; its undo steps refer to the
// copies from then on. Saved projects are rewritten on disk without being opened.
//
// Threads: main thread. Copies run on the copy pool one at a time, each awaited before the next,
// so the editor stays usable. Copies of the open project are applied only while the project that
// was open when they began is still open; otherwise that project's saved file is consolidated
// with the others.
//
// Failure: the refusal says why ("Could not copy <name>: ...", "Could not consolidate
// <project>: ..."); the open project is then left as it was, projects consolidated before stay
// so, and the folder stays listed. The window's flows (the panel, the checked removal) raise it as
// the alert.

#include "model/Result.h"

#include <QCoroTask>
#include <QUrl>

class AppState;

// How much of the workspace depends on a folder: projects using files under it, and their uses
// of such files, an asset or reference used twice counting twice.
struct MediaFolderUsage
{
    int videos = 0;
    int files = 0;

    bool operator==(const MediaFolderUsage &) const = default;
};

// Adds the folder (a library's originals folder as the library) unless it is listed already.
Result<void> addMediaFolder(AppState &state, const QUrl &folder);
// Asks for folders to use in place and adds each chosen one, in the panel's order.
QCoro::Task<> addMediaFolderPanel(AppState &state);
// Takes the folder off the list without asking; nothing on disk is touched.
Result<void> removeMediaFolder(AppState &state, const QUrl &folder);
// The open workspace project as it is in memory, and the saved projects but its file.
MediaFolderUsage usage(const AppState &state, const QUrl &mediaFolder);
// Removes the folder at once when no video uses it; otherwise asks whether to consolidate first,
// remove anyway or cancel, and ends when what was chosen has ended.
QCoro::Task<> removeMediaFolderChecked(AppState &state, QUrl folder);
// Copies every file the workspace's projects use from the folder into those projects. Ok when
// everything was copied and rewritten, also when there was nothing to do; refused on a failure,
// and as not finished without a workspace or when the state went meanwhile.
QCoro::Task<Result<void>> consolidate(AppState &state, QUrl mediaFolder);
