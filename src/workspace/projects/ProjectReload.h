#pragma once

// Reading back a workspace project changed on disk. The coding assistant edits project.json as
// much as the user edits the timeline; the project watcher (one per editor state, ProjectWatch.h)
// reports changes of the project's folder and its project.json, 0.2 s after the last event of a
// burst, and the read-back puts the file's project in place as one undo step, "Edit on Disk".
//
// Invariants
// - Bytes equal to lastWrittenProject are the editor's own save, or a change already read: they
//   cost one file read and nothing more. Any other bytes become lastWrittenProject before they are
//   decoded, so the same invalid file is reported once, and the editor's next save writes its own
//   project over it.
// - Media the editor already knows under the same id and the same file keeps its record; only
//   new ids, and ids whose file changed, are imported, one after another. Files that cannot be
//   imported are left out with their clips (slots and texts stay) and named in one message.
// - A read-back commits only while it is the newest read of the file, the project it read is
//   still the open one at the same location, and the editor wrote nothing to the file since the
//   read began; any other is dropped, its change having been read anew or kept aside by the save
//   that came meanwhile, and the file is read again when it changed since.
// - A read-back into a clean project leaves it clean and cancels a pending save: the file is not
//   written back. Into a project with unsaved edits, the disk's change is joined with them, or
//   kept aside where both changed the same thing (DiskChange.h); the edits stay and are saved.
//
// Threads: main thread. The watcher's call starts a task: the read and the decoding run on the
// document thread (platform/process/DocumentPool.h), the imports after them, and the editor stays usable
// while they are awaited.
//
// Failure: an unreadable or missing file is passed over silently; a file that does not decode as
// a project says so and the editor keeps its project, history, dirty flag and pending save.
//
// Everyone else reaches startWatcher() and stopWatcher() through the editor's workspace port
// (WorkspacePort::startProjectWatcher, stopProjectWatcher in editor/ports/EditorPorts.h).

class AppState;

namespace WorkspaceProject {

// Watches the open workspace project's folder, replacing any earlier watcher; untitled projects,
// single-file documents and folders that cannot be watched get none.
void startWatcher(AppState &state);
void stopWatcher(AppState &state);
// Reads project.json back when its bytes changed, in a task of its own; the watcher's call.
void reloadFromDisk(AppState &state);

} // namespace WorkspaceProject
