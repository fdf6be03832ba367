#include "CloneReelWindow.h"

#include "editor/ApplicationShell.h"
#include "editor/WorkspaceProjectSeams.h"

Result<void> cloneReelWindow(AppState &state)
{
    if (!attachedWorkspace(state))
        return noWorkspace();
    if (ApplicationShell *shell = ApplicationShell::shared())
        shell->showCloneReel();
    return {};
}
