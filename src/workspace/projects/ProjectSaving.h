#pragma once

// Saving a workspace project: it has no Save dialog. Its project.json is written a second after
// the last change (the state's debounced save, ProjectWatch.h), on every explicit save and before
// anything leaves or transforms the project, with media inside the project folder referenced
// relative to it. A small picture of the project, thumbnail.png, follows every successful save.
// A single-file copy can be written anywhere, with absolute references only.
//
// Invariants
// - lastWrittenProject holds only bytes that reached project.json (or that the read-back read
//   from it): a save whose bytes equal them writes nothing, so an unchanged project never touches
//   the disk nor wakes the project watcher; a failed write leaves them, so the next save writes.
// - After a successful save the project is clean and has no recovery copy; after a failed one it
//   stays dirty, and the next change schedules the next attempt.
// - A save never writes over a change made elsewhere unseen: a clean project leaves it for the
//   read-back, and a save with edits joins it with them first, or where both changed one thing
//   keeps the disk's version aside (DiskChange.h). A file the editor never read (a project
//   restored from its recovery copy) is all such a change.
// - One save of a project at a time, across editors: each holds the project folder's lock
//   (platform/files/FolderLock.h) from its read of project.json to its write.
// - The copy changes nothing in the editor: location, dirty flag, lastWrittenProject, pending
//   save, recovery copy and thumbnail stay.
//
// Threads: main thread. The save is synchronous, waiting for another editor's save at most ten
// seconds; media a join brings in are probed after it. The thumbnail is rendered afterwards in a task
// nobody waits for, and of two such tasks the later finisher's picture stays.
//
// Failure: a save that cannot lock, encode or write says "Could not save <name>: <reason>"; one
// that cannot keep the disk's version aside says so and writes nothing; a copy says
// the reason alone. The thumbnail never reports: the save has already succeeded.
//
// Everyone else reaches save() and exportCopy() through the editor's workspace port
// (WorkspacePort::saveProject, exportProjectCopy in editor/ports/EditorPorts.h), which the program
// wires to these.

#include "editor/state/StatePointer.h"
#include "model/Result.h"
#include "model/workspace/WorkspaceEntry.h"

#include <QCoroTask>
#include <QUrl>

class AppState;

namespace WorkspaceProject {

inline constexpr int thumbnailWidth = 270;

// Writes the open workspace project into its project.json when its bytes changed. True when the
// project is now on disk, written or already identical; false for other projects and for an
// unchanged project a newer version wrote; the refusal when the save failed.
Result<bool> save(AppState &state);
// The save of the debounced timer: a change written elsewhere and not yet read is read first
// (ProjectReload.h), and the save follows once it is taken; a refusal is raised as the alert.
void saveDue(AppState &state);
// Renders thumbnail.png into the open workspace project's folder: the frame at 1 s, or halfway
// through a shorter project; removes it when the project has nothing to show. Never fails outward.
QCoro::Task<> writeThumbnail(StatePointer state);
// Writes a single-file copy of the open project to `url`; true, or the reason it was not written.
Result<bool> exportCopy(AppState &state, const QUrl &url);

} // namespace WorkspaceProject

// Opens a project card's project and shows the project window (when the application shell has a
// delegate); the open workspace project, if any, is saved first without asking. True when the
// card's project is now open; a refused open is raised as the window's alert.
QCoro::Task<bool> openWorkspaceProject(AppState &state, Workspace::Entry entry);
