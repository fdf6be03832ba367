#pragma once

// Importing a project document into the attached workspace: a single-file ".vsl" document, or any
// project JSON that is not a workspace's projects/<Name>/project.json, is copied in as a project
// of its own and the copy is opened; the original stays where it is. Only the document is copied:
// its media references are written exactly as they were read, and opening resolves them (absolute
// paths as they are, relative ones against the new project folder).
//
// Invariants: the document is read and decoded before any folder is made, so a file that is no
// project leaves no trace in the workspace. The copy is the decoded document written again, pretty
// with sorted keys, atomically.
//
// Threads: main thread; the task waits for the unsaved-changes question and for the copy, which
// reads, decodes and writes on the document thread (platform/process/DocumentPool.h), and resumes there.
//
// Failure: "Could not import <file name>: <reason>" raised as the window's alert, nothing rolled
// back: a folder made before a failed write stays, without a project.json, so no list shows it.

#include <QCoroTask>
#include <QUrl>

#include <optional>

class AppState;

namespace WorkspaceProject {

// The new project.json, opened (the project window shows once the opening ends); none without a
// workspace, when the question was cancelled or when the import failed. The editor's
// importProjectFile seam.
QCoro::Task<std::optional<QUrl>> importFile(AppState &state, QUrl url);

} // namespace WorkspaceProject
