/*
 * Sets the tab before asking for the window, so showSettings() runs with the requested tab already
 * stored.
 */
#include "editor/seams/SettingsOpener.h"

#include "editor/seams/ApplicationShell.h"
#include "editor/state/SheetState.h"

void openSettings(AppState &state, SettingsTab tab)
{
    if (sheetState(state).settingsTab() != tab)
        sheetState(state).settingsTab.set(tab);
    if (ApplicationShell *shell = applicationShell(state))
        shell->showSettings();
}
