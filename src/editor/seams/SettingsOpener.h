#pragma once

// The application's open-settings action. A panel that sends the person to the Settings window
// names the tab: the editor state's settingsTab is written only when it holds another tab, so a
// window already open there is not told to switch again, and then the window is brought up. The
// shell installs the opener when it starts; until it does (a standalone view, a test) only the tab
// changes.
//
// Threads: main thread.

#include "editor/state/SettingsTab.h"

#include <functional>

class AppState;

void openSettings(AppState &state, SettingsTab tab);
// Replaces the action that brings up the Settings window; an empty function removes it.
void installSettingsOpener(std::function<void(AppState &)> opener);
