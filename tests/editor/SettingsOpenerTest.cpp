// Sending the person to a Settings tab: the tab is written only when it changes (so an open
// window is not told to switch again) and the state's shell brings the window up each time;
// without a shell only the tab changes.
#include "editor/commands/SettingsOpener.h"
#include "editor/state/SheetState.h"
#include "fixtures/EditorFixture.h"
#include "fixtures/RecordingShell.h"

#include <QSignalSpy>

namespace {

using SettingsOpenerTest = EditorTest;

TEST_F(SettingsOpenerTest, WritesTheTabOnlyWhenItChangesAndOpensEachTime)
{
    fixtures::RecordingShell shell(state);
    QSignalSpy changes(&sheetState(state).settingsTab, &ObservedSignals::changed);

    openSettings(state, SettingsTab::styles);
    openSettings(state, SettingsTab::styles);

    EXPECT_EQ(sheetState(state).settingsTab(), SettingsTab::styles);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(shell.settingsShown, 2);
}

TEST_F(SettingsOpenerTest, WithoutAShellOnlyTheTabChanges)
{
    openSettings(state, SettingsTab::account);
    EXPECT_EQ(sheetState(state).settingsTab(), SettingsTab::account);
}

} // namespace
