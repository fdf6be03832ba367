#include "CloneReelWindow.h"

#include "editor/ApplicationShell.h"
#include "editor/WorkspaceProjectSeams.h"

Result<void> cloneReelWindow(AppState &state)
{
    if (!attachedWorkspace(state))
        return Error {QStringLiteral("Set up a workspace folder first.")};
    if (ApplicationShell *shell = ApplicationShell::shared())
        shell->showCloneReel();
    return {};
}
