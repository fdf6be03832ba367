#pragma once

// The application's open-settings action. A panel that sends the person to the Settings window
// names the tab: the editor state's settingsTab is written only when it holds another tab, so a
// window already open there is not told to switch again, and then the state's shell brings the
// window up (ApplicationShell.h); without one (a standalone view, a test) only the tab changes.
//
// Threads: main thread.

#include "editor/state/SettingsTab.h"

class AppState;

void openSettings(AppState &state, SettingsTab tab);
