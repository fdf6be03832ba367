#pragma once

// The rules of the project window's Video sheet apart from its widgets: whether the open project
// can be named there, when a typed name may be applied, and what the name section says. Renaming
// itself is the workspace's renameCurrent (ProjectRenaming.h), which cleans the name further; the
// sheet only decides whether to ask.
//
// Invariants: only a workspace project (a projects/<Name>/project.json) is named here; a loose
// document or an untitled project keeps its name. A typed name counts trimmed of spaces and tabs
// only, and is compared with the current name exactly, case included.
//
// Threads: main thread for the action; the rest are plain functions.

#include "model/Result.h"

#include <QString>
#include <QUrl>

#include <optional>

class AppState;

namespace VideoSheet {

// True when the project's location is a workspace project's document.
bool isWorkspaceProject(const std::optional<QUrl> &projectURL);
// The typed name with spaces and tabs (not line breaks) cut from both ends.
QString trimmedDraft(const QString &draft);
// True when Rename may run: a workspace project and a trimmed draft that is not empty and differs
// from the current name.
bool canRename(bool workspaceProject, const QString &draft, const QString &currentName);
// The name section's note: what renaming does, or why it cannot be done here.
QString nameNote(bool workspaceProject);
// The Rename action: renames the open workspace project to the trimmed draft when canRename
// allows it; a taken name or a failed move says why.
Result<void> rename(AppState &state, const QString &draft);

} // namespace VideoSheet
