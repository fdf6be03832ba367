// The Settings window's tabs, and how the tab it shows follows the editor state's settingsTab.

#include "subtitles/widgets/SubtitleSettingsView.h"
#include "SettingsSession.h"
#include "account/AccountStore.h"
#include "account/widgets/SettingsColumn.h"
#include "editor/commands/SettingsOpener.h"
#include "editor/state/AppState.h"
#include "editor/state/SheetState.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "styles/widgets/StylesWindowView.h"
#include "subtitles/widgets/SettingsTabBar.h"

#include <QCoreApplication>
#include <QLayout>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct SettingsWindowTest : testing::Test
{
    SettingsSession session;
    AppState &state = session.state();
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
    EXPECT_EQ(sheetState(state).settingsTab(), SettingsTab::keywords);

    // Asked for while the window is hidden, the tab shows when it comes back.
    view.hide();
    sheetState(state).settingsTab.set(SettingsTab::account);
    view.show();
    EXPECT_EQ(view.shownTab(), SettingsTab::account);
}

TEST_F(SettingsWindowTest, aPickedTabIsNotWrittenAgainWhenTheStateHoldsIt)
{
    view.show();
    int assignments = 0;
    QObject::connect(&sheetState(state).settingsTab, &ObservedSignals::assigned, [&] { ++assignments; });
    view.tabBar()->setCurrentIndex(int(SettingsTab::styles));
    sheetState(state).settingsTab.set(SettingsTab::ai);
    EXPECT_EQ(view.shownTab(), SettingsTab::ai);
    EXPECT_EQ(assignments, 2);
}

// Switching between the form tabs must not move their content: each starts at the same spot,
// centred across the window, whatever the subsystem that draws the tab.
TEST_F(SettingsWindowTest, theFormTabsStartTheirContentAtOneSpot)
{
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const int tabBarBottom = view.tabBar()->geometry().bottom() + 1;
    const QPoint spot((view.width() - SettingsColumn::frameWidth) / 2 + SettingsColumn::inset,
                      tabBarBottom + SettingsColumn::inset);
    for (const SettingsTab tab :
         {SettingsTab::account, SettingsTab::transcription, SettingsTab::keywords, SettingsTab::ai}) {
        view.setCurrentIndex(int(tab));
        QCoreApplication::processEvents();
        const auto *frame = view.currentWidget()->findChild<QWidget *>(QStringLiteral("SettingsColumnFrame"));
        ASSERT_NE(frame, nullptr) << int(tab);
        const auto *column = frame->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(column, nullptr) << int(tab);
        EXPECT_EQ(column->mapTo(&view, column->layout()->contentsRect().topLeft()), spot) << int(tab);
        if (tab == SettingsTab::keywords)
            EXPECT_EQ(column->height(), 560) << "the keyword list takes the column's whole height";
    }
}

TEST_F(SettingsWindowTest, theTabsAreEqualSegmentsCentredInTheBar)
{
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const auto *bar = qobject_cast<SettingsTabBar *>(view.tabBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->width(), view.width());
    const QRect first = bar->segmentRect(0), last = bar->segmentRect(bar->count() - 1);
    EXPECT_LE(std::abs(first.left() - (bar->width() - 1 - last.right())), 1);
    for (int i = 0; i < bar->count(); ++i) {
        EXPECT_EQ(bar->segmentRect(i).width(), first.width()) << i;
        EXPECT_GE(bar->segmentRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i))) << i;
    }
}

// However a style tab comes up (asked for from a menu or a panel while the window shows, picked on
// the bar, or already set when the window opens), its page is whole the moment it shows, before
// the loop turns again: the editor of the default style in its whole pane, no scroll bar without
// anything to scroll and none sideways. Until the loop turned, the window showed the page it
// left where the editor belonged, and then a sideways bar under the form.
TEST_F(SettingsWindowTest, aStyleTabIsWholeTheMomentItShows)
{
    enum class Way { asked, picked, atOpening };
    for (const SettingsTab tab : {SettingsTab::styles, SettingsTab::textStyles}) {
        for (const Way way : {Way::asked, Way::picked, Way::atOpening}) {
            SCOPED_TRACE(testing::Message() << "tab " << int(tab) << ", way " << int(way));
            sheetState(state).settingsTab.set(way == Way::atOpening ? tab : SettingsTab::keywords);
            SubtitleSettingsView window {state, {account, [this]() -> DialogService & { return dialogs; }}};
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            if (way == Way::asked)
                openSettings(state, tab);
            else if (way == Way::picked)
                window.tabBar()->setCurrentIndex(int(tab));

            auto *page = qobject_cast<StylesWindowView *>(window.currentWidget());
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page, window.widget(int(tab)));
            ASSERT_TRUE(page->selected());
            QWidget *editor = page->detail();
            EXPECT_TRUE(editor->isVisible());
            EXPECT_EQ(editor->geometry(), editor->parentWidget()->rect());
            for (const QScrollBar *bar : editor->findChildren<QScrollBar *>()) {
                if (!bar->isVisible())
                    continue;
                EXPECT_EQ(bar->orientation(), Qt::Vertical);
                EXPECT_LT(bar->minimum(), bar->maximum()) << "a bar with nothing to scroll";
            }
        }
    }
}

} // namespace
