#pragma once

// Making a new workspace from the new-workspace sheet or the command line: a folder named by the
// name rule (ProjectNames.h) inside a parent, set up, given its about text and media folders, and
// attached. An existing workspace of that name is adopted with its marker's keys; an existing
// folder is used when it holds nothing visible or cannot be listed; any other folder is refused,
// so a person's files are never made into a workspace by a typo.
//
// Invariants: the about text, when given, sets about and the default canvas together, and updates
// CLAUDE.md only while it is still exactly the starter text without one: a hand-edited file is the
// user's. Nothing made on disk is removed when a later step fails.
//
// Threads: main thread, synchronously, file work included.
//
// Failure: returned as the sentence to show; nothing is attached then.

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

class AppState;

// The proposed parent of new workspaces: Vistrel inside the user's Videos folder, else inside the
// home folder. Not created here.
QUrl defaultWorkspaceParent();

// Shows the welcome window with its new-workspace sheet.
void createWorkspacePanel(AppState &state);

// Makes and attaches the workspace; none on success, else the problem to show.
std::optional<QString> createWorkspace(AppState &state, const QString &name, const QUrl &parent,
                                       const QString &about, const QList<QUrl> &mediaFolders);
