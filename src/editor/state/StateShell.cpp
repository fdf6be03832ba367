/*
 * Asks the state's services for the shell on each call, so one that was taken back is not used
 * again.
 */
#include "editor/state/StateShell.h"

#include "editor/state/EditorServices.h"

ApplicationShell *applicationShell(const AppState &state)
{
    return editorServices(state).shell();
}

void bringUpProjectWindow(AppState &state)
{
    if (ApplicationShell *shell = applicationShell(state))
        shell->showProjectWindow(0);
}
