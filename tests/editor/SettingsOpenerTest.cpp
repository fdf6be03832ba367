// Sending the person to a Settings tab: the tab is written only when it changes (so an open
// window is not told to switch again) and the installed opener runs each time; without one only
// the tab changes.
#include "editor/seams/SettingsOpener.h"
#include "editor/state/SheetState.h"
#include "fixtures/EditorFixture.h"

#include <QSignalSpy>

namespace {

struct SettingsOpenerTest : EditorTest
{
    ~SettingsOpenerTest() override { installSettingsOpener({}); }
};

TEST_F(SettingsOpenerTest, WritesTheTabOnlyWhenItChangesAndOpensEachTime)
{
    int opened = 0;
    installSettingsOpener([&](AppState &called) {
        EXPECT_EQ(&called, &state);
        ++opened;
    });
    QSignalSpy changes(&sheetState(state).settingsTab, &ObservedSignals::changed);

    openSettings(state, SettingsTab::styles);
    openSettings(state, SettingsTab::styles);

    EXPECT_EQ(sheetState(state).settingsTab(), SettingsTab::styles);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(opened, 2);
}

TEST_F(SettingsOpenerTest, WithoutAnOpenerOnlyTheTabChanges)
{
    openSettings(state, SettingsTab::account);
    EXPECT_EQ(sheetState(state).settingsTab(), SettingsTab::account);
}

} // namespace
