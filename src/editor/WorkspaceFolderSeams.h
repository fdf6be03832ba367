#pragma once

// The workspace folder commands the File menu offers. The workspace lies above the editor, so
// each goes through its slot of the editor's hooks (EditorHooks.h); while the slot is empty it
// does nothing.
//
// Threads: main thread, like the state.

class AppState;

// The panel that makes a new workspace folder and attaches it.
void createWorkspacePanel(AppState &state);
// The panel that attaches an existing workspace folder.
void openWorkspacePanel(AppState &state);
// Detaches the open workspace.
void closeWorkspace(AppState &state);
// Shows the workspace folder in the file manager.
void revealWorkspace(AppState &state);
