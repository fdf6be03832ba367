#include "editor/seams/SettingsOpener.h"

#include "editor/state/SheetState.h"

namespace {

std::function<void(AppState &)> &opener()
{
    static std::function<void(AppState &)> action;
    return action;
}

} // namespace

void openSettings(AppState &state, SettingsTab tab)
{
    if (sheetState(state).settingsTab() != tab)
        sheetState(state).settingsTab.set(tab);
    if (opener())
        opener()(state);
}

void installSettingsOpener(std::function<void(AppState &)> action)
{
    opener() = std::move(action);
}
