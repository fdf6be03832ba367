// The Settings window's tabs, and how the tab it shows follows the editor state's settingsTab.

#include "subtitles/widgets/SubtitleSettingsView.h"
#include "account/AccountStore.h"
#include "editor/AppState.h"
#include "editor/SettingsOpener.h"
#include "platform/ScriptedDialogService.h"

#include <QTabBar>

#include <gtest/gtest.h>

namespace {

struct SettingsWindowTest : testing::Test
{
    AppState state;
    AccountStore account;
    ScriptedDialogService dialogs;
    SubtitleSettingsView view {state, {account, [this]() -> DialogService & { return dialogs; }}};
};

TEST_F(SettingsWindowTest, showsSixTabsInOrderAtItsFixedSize)
{
    QStringList titles;
    for (int i = 0; i < view.count(); ++i)
        titles << view.tabText(i);
    EXPECT_EQ(titles,
              (QStringList {"Account", "Transcription", "Keywords", "Subtitle Styles", "Text Styles", "AI"}));
    const QStringList pages {"AccountSettingsView", "TranscriptionSettingsView", "KeywordsSettingsView",
                             "StylesWindowView",    "StylesWindowView",          "AISettingsView"};
    for (int i = 0; i < view.count(); ++i)
        EXPECT_EQ(view.widget(i)->objectName(), pages.at(i)) << i;
    view.show();
    EXPECT_EQ(view.size(), QSize(1200, 780));
    EXPECT_EQ(view.shownTab(), SettingsTab::transcription);
}

TEST_F(SettingsWindowTest, followsTheAskedTabAndWritesBackThePickedOne)
{
    view.show();
    openSettings(state, SettingsTab::textStyles);
    EXPECT_EQ(view.shownTab(), SettingsTab::textStyles);

    view.tabBar()->setCurrentIndex(int(SettingsTab::keywords));
    EXPECT_EQ(state.settingsTab(), SettingsTab::keywords);

    // Asked for while the window is hidden, the tab shows when it comes back.
    view.hide();
    state.settingsTab.set(SettingsTab::account);
    view.show();
    EXPECT_EQ(view.shownTab(), SettingsTab::account);
}

TEST_F(SettingsWindowTest, aPickedTabIsNotWrittenAgainWhenTheStateHoldsIt)
{
    view.show();
    int assignments = 0;
    QObject::connect(&state.settingsTab, &ObservedSignals::assigned, [&] { ++assignments; });
    view.tabBar()->setCurrentIndex(int(SettingsTab::styles));
    state.settingsTab.set(SettingsTab::ai);
    EXPECT_EQ(view.shownTab(), SettingsTab::ai);
    EXPECT_EQ(assignments, 2);
}

} // namespace
