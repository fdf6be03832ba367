#include "editor/state/StatePointer.h"
#include "editor/state/AppState.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Work that waits holds the state through a StatePointer and must find it gone, not dangling,
// when the state ends first; every copy must see it.
TEST(StatePointerTest, TurnsNullInEveryCopyWhenTheStateGoes)
{
    auto state = std::make_unique<AppState>(EditorPorts::none());
    const StatePointer pointer(state.get());
    const StatePointer copy = pointer;
    ASSERT_EQ(pointer.data(), state.get());
    EXPECT_EQ(&*copy, state.get());

    state.reset();
    EXPECT_EQ(pointer.data(), nullptr);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(StatePointer());
}

} // namespace
