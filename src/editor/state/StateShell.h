#pragma once

// The application shell of a state (editor/ports/ApplicationShell.h), as the commands and views
// reach it: the one registered with the state, and the project window brought up through it.
//
// Threads: main thread only.

#include "editor/ports/ApplicationShell.h"

class AppState;

// The shell registered with `state`; none before the shell registers or after it took itself back.
ApplicationShell *applicationShell(const AppState &state);
// Brings the project window to the front through the state's shell; nothing without one.
// Whatever opens or creates a project calls it, so the person sees what they opened.
void bringUpProjectWindow(AppState &state);
