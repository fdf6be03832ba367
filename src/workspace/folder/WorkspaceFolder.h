#pragma once

// A workspace folder's layout and set-up, which makes a folder a workspace: the missing folders,
// the marker file when there is none, then the generated files. An existing marker is never
// rewritten by set-up, so setting up a workspace again only adds what is missing. How a folder is
// recognised as one is model/workspace/WorkspaceRecognition.h, since the command-line client asks too.
//
// Failure: set-up stops at the first folder, rename or write that fails, with the system's reason;
// what it made before stays.

#include "model/Result.h"
#include "model/workspace/WorkspacePaths.h"
#include "model/workspace/WorkspaceRecognition.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class AppState;

namespace Workspace {

// The folders set-up makes, relative to the workspace, in the order it makes them.
QStringList setUpFolders();

// Where the marker is: workspace.json when it exists, else library.json when that exists, else
// workspace.json. Resolved anew at each call.
QString markerPath(const QUrl &workspace);

// Makes the folder and its missing parents; an existing folder is fine.
Result<void> makeFolder(const QString &path);

// Makes the folder a workspace (see above); `state` is the editor state whose workspace it is.
Result<void> setUp(const QUrl &workspace, AppState &state);

// Refreshes the files generated for the coding assistant (AssistantFiles.h) for the editor state:
// the guide, CLAUDE.md when it is missing, and the permission rules. The library tool goes into
// the guide and the rules only when the workspace uses a library; left out, it is Tessaline's
// installed tool (LibraryLink::tool). A folder that is not there fails with "The workspace folder
// <path> is missing." and nothing written.
Result<void> sync(const QUrl &workspace, AppState &state);
Result<void> sync(const QUrl &workspace, AppState &state, const std::optional<QString> &libraryTool);

} // namespace Workspace
