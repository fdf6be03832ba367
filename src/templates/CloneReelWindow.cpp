#include "CloneReelWindow.h"

#include "editor/AppState.h"
#include "editor/ApplicationShell.h"

Result<void> cloneReelWindow(AppState &state)
{
    if (!state.workspaceURL())
        return Error {QStringLiteral("Set up a workspace folder first.")};
    if (ApplicationShell *shell = ApplicationShell::shared())
        shell->showCloneReel();
    return {};
}
