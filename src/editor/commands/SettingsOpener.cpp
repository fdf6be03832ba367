/*
 * Writes the wanted tab to the sheet state before showing the Settings window, so that the window
 * comes up on it.
 */
#include "editor/commands/SettingsOpener.h"

#include "editor/state/SheetState.h"
#include "editor/state/StateShell.h"

void openSettings(AppState &state, SettingsTab tab)
{
    if (sheetState(state).settingsTab() != tab)
        sheetState(state).settingsTab.set(tab);
    if (ApplicationShell *shell = applicationShell(state))
        shell->showSettings();
}
