#pragma once

// The launch sequence's decisions that read the environment, apart from the windows that carry
// them out (widgets/AppDelegate.h).
//
// Threads: any; pure functions of their arguments.

#include "LaunchEnvironment.h"

#include <QStringList>

namespace LaunchRules {

// The switches whose presence alone (an empty value counts) opens the project window at launch.
QStringList projectWindowSwitches();

// The project window opens at launch for a recovery copy found at start-up, or failing that for
// any of projectWindowSwitches().
bool opensProjectWindow(bool recoveryPending, const LaunchEnvironment &environment);

} // namespace LaunchRules
