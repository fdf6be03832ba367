#pragma once

// The first two tools of the project family: the workspace folder itself and its media folders.
// Neither changes the open project or registers an undo step; both act through the workspace's
// command units on the editor state.
//
// Every workspace command that reports a failure only through the editor's error message runs
// inside the error capture, so a request from the command line leaves no alert open in the editor
// and the message becomes the tool's failure.
//
// Threads: main thread. media_folders waits while a consolidation copies files; other calls run
// meanwhile, and the removal and the reply follow once it has ended.
//
// Failure: arguments are read and paths checked before anything is written; an add that succeeded
// stays when the remove of the same call is refused.

#include "cli/Tool.h"

class AppState;

namespace WorkspaceTools {

Tool workspaceTool(AppState &state);
Tool mediaFoldersTool(AppState &state);

} // namespace WorkspaceTools
