#pragma once

// Copying a workspace project and moving one to the Trash. A copy is the whole project folder
// under the name "<Name> Copy" (then "<Name> Copy 2", ...) without its exports; its project.json
// stays byte for byte, and media inside the folder, referenced relative to it, resolves to the
// copy's own files. The copy is not opened. Trashing moves the folder to the freedesktop Trash
// of its file system; trashing the open project first leaves the editor with the untitled
// project, without a question and without saving.
//
// Invariants: a copy appears in projects/ whole or not at all (FolderCopy.h), so a copy that fails
// half-way lists no half project. The open project is saved before it is copied.
//
// Threads: main thread. The copy runs on the copy pool while the command waits for it, so the
// editor stays responsive however much media the project holds.
//
// Failure: a copy or a move to the Trash that fails, or the save before a copy, says why; without
// a workspace a copy is nothing, silently.

#include "model/Result.h"
#include "model/workspace/WorkspaceEntry.h"

#include <QCoroTask>

#include <optional>

class AppState;

// The copy's entry in the refreshed project list; none without a workspace or once the state went.
QCoro::Task<Result<std::optional<Workspace::Entry>>> duplicateProject(AppState &state,
                                                                      Workspace::Entry entry);
// Ok when the folder is in the Trash.
Result<void> trashProject(AppState &state, const Workspace::Entry &entry);
