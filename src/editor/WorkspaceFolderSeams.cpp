/*
 * Sends four workspace commands to their slots in the editor's hooks. The slot is read at the time
 * of the call, and an empty one makes the command do nothing.
 */
#include "WorkspaceFolderSeams.h"

#include "EditorHooks.h"

void createWorkspacePanel(AppState &state)
{
    if (const auto &hook = editorHooks().createWorkspacePanel)
        hook(state);
}

void openWorkspacePanel(AppState &state)
{
    if (const auto &hook = editorHooks().openWorkspacePanel)
        hook(state);
}

void closeWorkspace(AppState &state)
{
    if (const auto &hook = editorHooks().closeWorkspace)
        hook(state);
}

void revealWorkspace(AppState &state)
{
    if (const auto &hook = editorHooks().revealWorkspace)
        hook(state);
}
