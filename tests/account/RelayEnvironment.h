#pragma once

// The environment of the suites that talk to the service. Linking RelayEnvironment.cpp into a suite
// registers it with GoogleTest: before the first test it starts one fake relay that QUENLO_API
// names for the whole process (the service client reads it only once), points TMPDIR at a folder
// of the suite's private home, and clears the QUENLO_ variables a developer's shell may hold. The
// suite's main must give it a private HOME and a Qt application first.

#include "FakeRelay.h"

#include <QString>

FakeRelay &relay();
// The suite's private home folder.
QString testHome();

// Set in a copy of the suite that a test starts with another environment, which the copy keeps
// as given (QUENLO_API included).
inline constexpr char kChildVariable[] = "VISTREL_TEST_CHILD";
