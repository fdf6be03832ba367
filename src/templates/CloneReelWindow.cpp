#include "CloneReelWindow.h"

#include "editor/AppState.h"
#include "editor/ApplicationShell.h"
#include "editor/WorkspaceProjectSeams.h"

void cloneReelWindow(AppState &state)
{
    if (!attachedWorkspace(state)) {
        state.errorMessage.set(QStringLiteral("Set up a workspace folder first."));
        return;
    }
    if (ApplicationShell *shell = ApplicationShell::shared())
        shell->showCloneReel();
}
