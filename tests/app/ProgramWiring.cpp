// The suite's editor states behave as the program's: the editor's hooks are filled once, before
// the first test creates a state, as main() fills them before its state.
#include "app/WireProgram.h"

#include <gtest/gtest.h>

namespace {

struct WiredProgram : testing::Environment
{
    void SetUp() override { wireProgram(); }
};

testing::Environment *const wiredProgram = testing::AddGlobalTestEnvironment(new WiredProgram);

} // namespace
