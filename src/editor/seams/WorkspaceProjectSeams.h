#pragma once

// The workspace services that the project file commands call. The workspace lies above the editor,
// so each call goes to the workspace port the state was made with (WorkspacePort, EditorPorts.h);
// with the "none" port no workspace can be attached, and each reports that it did nothing.

#include "model/Result.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

class AppState;

// The attached workspace's folder; none without one.
std::optional<QUrl> attachedWorkspace(const AppState &state);
// "Set up a workspace folder first.": what asks for a workspace says so while none is attached.
Error noWorkspace();
// The attached workspace's media folders; none without a workspace.
QList<QUrl> workspaceMediaFolders(const AppState &state);
// Opens the attached workspace's New Video sheet.
void showNewVideoSheet(AppState &state);
// Whether the attached workspace has shown the one-time hint (markSeen() in the workspace); true
// without the workspace, which is the only place the hints are shown.
bool hintSeen(const AppState &state, const QString &hint);

// Saves the open workspace project at once: true when saved, false when nothing was saved and
// nothing needs saying, or the refusal saying why it could not be saved.
Result<bool> saveWorkspaceProject(AppState &state);
// Writes the open workspace project as a single-file document at `url`: true when written, false
// when nothing was written, or the refusal saying why.
Result<bool> exportProjectCopy(AppState &state, const QUrl &url);
// A new project of the attached workspace, opened; its project.json, none when the question was
// cancelled, or the refusal.
QCoro::Task<Result<std::optional<QUrl>>> createProject(AppState &state, QString name);
// Copies a single-file document into the attached workspace as a project and opens it.
QCoro::Task<std::optional<QUrl>> importProjectFile(AppState &state, QUrl url);
// Renames the open workspace project's folder to `name`; any other project keeps its name. A
// refused rename says why.
Result<void> renameCurrentProject(AppState &state, const QString &name);
// Watch and stop watching the open workspace project's file for changes made elsewhere.
void startProjectWatcher(AppState &state);
void stopProjectWatcher(AppState &state);
