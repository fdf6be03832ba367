#pragma once

// The command that opens the Clone Reel window from the menu and the welcome window. A clone makes
// a project of the attached workspace, so without one the command is refused ("Set up a workspace
// folder first.") and opens nothing. The window belongs to the application
// shell, which makes it once and keeps it; without a shell (headless runs) the command does
// nothing more. No undo step.
//
// Threads: main thread.

#include "model/Result.h"

class AppState;

Result<void> cloneReelWindow(AppState &state);
