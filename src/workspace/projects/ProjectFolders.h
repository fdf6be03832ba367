#pragma once

// Where a workspace's projects lie and which listed project is the open one: the commands on
// projects find folders by these rules only. Folders are compared as cleaned paths, never through
// the disk, so a project whose folder has just moved is still told apart.

#include "model/Result.h"
#include "model/workspace/WorkspaceEntry.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>

class AppState;

namespace Workspace {

// projects/<name> in the workspace, as a path; `name` is taken as it is.
QString projectFolderPath(const QUrl &workspace, const QString &name);
// True when both URLs name the same folder once "." and ".." and doubled slashes are cleaned.
bool sameFolder(const QUrl &first, const QUrl &second);

} // namespace Workspace

// True when the entry is the open workspace project.
bool isOpenProject(const AppState &state, const Workspace::Entry &entry);
// The first entry of the state's project list whose folder is `folder`.
std::optional<Workspace::Entry> listedEntry(const AppState &state, const QUrl &folder);
// Once the unsaved-changes question lets the open project go: the folder a new project of the
// proposed name takes in the attached workspace (the name rule, then a number when a listed
// project has the name). None when the question was cancelled, or the workspace or the state went
// while it was asked; the save's refusal when the open workspace project has changes that could
// not be saved (discardingChanges, editor/files/ProjectFiles.h). Makes nothing.
QCoro::Task<Result<std::optional<QString>>> newProjectFolder(AppState &state, QString proposed);
