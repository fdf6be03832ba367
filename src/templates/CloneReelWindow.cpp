/*
 * Checks for the workspace before looking for the shell, so the refusal comes first, and a missing
 * shell still counts as success.
 */
#include "CloneReelWindow.h"

#include "editor/ports/EditorPorts.h"
#include "editor/state/AppState.h"
#include "editor/state/StateShell.h"

Result<void> cloneReelWindow(AppState &state)
{
    if (!state.ports().workspace.attachedWorkspace(state))
        return noWorkspace();
    if (ApplicationShell *shell = applicationShell(state))
        shell->showCloneReel();
    return {};
}
