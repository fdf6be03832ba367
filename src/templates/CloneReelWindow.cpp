#include "CloneReelWindow.h"

#include "editor/seams/ApplicationShell.h"
#include "editor/seams/WorkspaceProjectSeams.h"

Result<void> cloneReelWindow(AppState &state)
{
    if (!attachedWorkspace(state))
        return noWorkspace();
    if (ApplicationShell *shell = applicationShell(state))
        shell->showCloneReel();
    return {};
}
