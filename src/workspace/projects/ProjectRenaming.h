#pragma once

// Giving a workspace project a new name moves its folder, with everything in it, to
// projects/<new name>/. The saved project.json needs no change: media inside the folder is
// referenced relative to it. The open project keeps its value, stays clean and gets no undo step;
// its location, watcher and the absolute locations of its media inside the folder follow the move,
// and the media is imported again from there in the background before the preview is rebuilt.
//
// Invariants
// - A name another item of projects/ has, in any case, is refused: the list tells projects apart
//   regardless of case, and a move onto an existing folder would merge or replace it.
// - Moving the open project clears its undo history: its steps hold media locations in the old
//   folder, and undoing one and saving would write references to files that are gone.
// - Media outside the old folder, also in a folder whose name only begins the same way (Old 2
//   beside Old), keeps its location.
//
// Threads: main thread; the re-import awaits the media importer there and replaces only the moved
// assets, so edits made meanwhile stay.
//
// Failure: a taken name is refused with "There is already a project called <name>."; a failed save
// of the open project or a failed move with why. A failed re-import is passed over: the asset
// keeps its new location.

#include "model/Result.h"
#include "model/workspace/WorkspaceEntry.h"

#include <QString>

class AppState;

// Renames the listed project; true when it has the (cleaned) name afterwards, also when it had it
// already and nothing happened. Without a workspace false, silently.
Result<bool> renameProject(AppState &state, const Workspace::Entry &entry, const QString &name);

namespace WorkspaceProject {

// Renames the open workspace project; untitled projects and single-file documents keep their
// names. The editor's renameCurrentProject seam.
Result<void> renameCurrent(AppState &state, const QString &name);

} // namespace WorkspaceProject
