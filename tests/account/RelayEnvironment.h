#pragma once

// The environment of the suites that talk to the service: a private home (HOME, XDG_* and TMPDIR
// point into a temporary folder) and one fake relay that QUENLO_API names for the whole process.

#include "FakeRelay.h"

#include <QString>

FakeRelay &relay();
QString testHome();

// Set in a copy of the suite that a test starts with another environment.
inline constexpr char kChildVariable[] = "VISTREL_TEST_CHILD";
