#include "CloneReelWindow.h"

#include "editor/seams/ApplicationShell.h"
#include "editor/seams/EditorPorts.h"
#include "editor/state/AppState.h"

Result<void> cloneReelWindow(AppState &state)
{
    if (!state.ports().workspace.attachedWorkspace(state))
        return noWorkspace();
    if (ApplicationShell *shell = applicationShell(state))
        shell->showCloneReel();
    return {};
}
