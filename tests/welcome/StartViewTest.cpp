// The start view over real folders: rows for present and missing folders, the box's height, which
// control answers Return, forgetting entries, and the row actions that depend on presence.
#include "workspace/widgets/welcome/StartView.h"
#include "WelcomeFixture.h"
#include "kit/widgets/text/ElidedText.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/welcome/RecentWorkspaceRow.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Runs a StartView over a recent list that remember() writes to the settings and loads into the
// state. The view follows the state, so a test may call remember() before show() or change the
// list under a view already on screen. Tests act through the rows' buttons and menus or through
// Return, then compare what the view shows with the state, with the settings read by stored() and
// with the folders on disk. Nothing may touch the view before show() has built it.
struct StartViewTest : WelcomeTest
{
    std::unique_ptr<StartView> view;

    // May be called again within a test: the new view is built first and the old one is then
    // destroyed, so row pointers from the old view must not be used afterwards.
    void show()
    {
        view = std::make_unique<StartView>(state);
        view->resize(960, 640);
        view->show();
    }
    QStringList actionTitles(RecentWorkspaceRow &row)
    {
        std::unique_ptr<QMenu> menu(row.makeContextMenu());
        QStringList titles;
        for (QAction *action : menu->actions())
            titles << action->text();
        return titles;
    }
    // Reads the settings and not the state, so a removal that never reached the settings is
    // noticed.
    QStringList stored() const
    {
        return AppDefaults::standard().value(QStringLiteral("workspace.recent")).toStringList();
    }
};

TEST_F(StartViewTest, rowsShowPresentAndMissingFoldersWithTheirActions)
{
    const QString trip = folder(QStringLiteral("Trip"));
    const QString gone = missing(QStringLiteral("Gone"));
    const QString plain = file(QStringLiteral("Plain"));
    remember({trip, gone, plain});
    show();

    const QList<RecentWorkspaceRow *> rows = view->rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0]->showsPresent());
    EXPECT_EQ(rows[0]->subtitle(), QStringLiteral("~/Videos"));
    // isHidden() tells whether the button itself was hidden, whatever its parents are doing, so
    // the check does not depend on the window being exposed.
    EXPECT_TRUE(rows[0]->locateButton()->isHidden());
    EXPECT_EQ(actionTitles(*rows[0]), (QStringList {"Reveal in File Manager", "Remove from List"}));
    // A plain file at the path is treated just like nothing at the path: no revealing, only
    // locating or removing.
    for (RecentWorkspaceRow *row : {rows[1], rows[2]}) {
        EXPECT_FALSE(row->showsPresent());
        EXPECT_FALSE(row->locateButton()->isHidden());
        EXPECT_EQ(actionTitles(*row), QStringList {"Remove from List"});
    }
    EXPECT_EQ(rows[1]->subtitle(), QStringLiteral("Not found at ~/Videos/Gone"));
    EXPECT_EQ(rows[2]->subtitle(), QStringLiteral("Not found at ~/Videos/Plain"));
    EXPECT_EQ(rows[0]->removeButton()->toolTip(),
              QStringLiteral("Remove from this list (the folder is left alone)"));
}

TEST_F(StartViewTest, aLongNameEndsInAnEllipsisWithTheWholeNameAsItsTooltip)
{
    const QString name
        = QStringLiteral("A workspace whose name is far longer than any row of the list can show");
    remember({folder(name)});
    show();
    const auto *title = view->rows().first()->findChild<kit::ElidedText *>(QStringLiteral("RecentTitle"));
    ASSERT_TRUE(title);
    // Whether the text is cut depends on the width the layout gives it, which may come on a later
    // turn of the loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return title->isElided(); }, 60000));
    EXPECT_TRUE(title->shownText().endsWith(QChar(0x2026))) << title->shownText().toStdString();
    EXPECT_EQ(title->toolTip(), name);
}

// Nothing is cached: the disk is asked again at each paint.
TEST_F(StartViewTest, aRowFollowsItsFolderAtTheNextPaint)
{
    const QString trip = folder(QStringLiteral("Trip"));
    remember({trip});
    show();
    RecentWorkspaceRow *row = view->rows().first();
    ASSERT_TRUE(row->showsPresent());

    ASSERT_TRUE(QDir(trip).removeRecursively());
    // Renders the row synchronously, so the paint that asks the disk has happened before the next
    // line. The view gets no other sign that the folder has gone.
    row->grab();
    EXPECT_FALSE(row->showsPresent());
    EXPECT_EQ(row->subtitle(), QStringLiteral("Not found at ~/Videos/Trip"));

    ASSERT_TRUE(QDir().mkpath(trip));
    row->grab();
    EXPECT_TRUE(row->showsPresent());
}

TEST_F(StartViewTest, theBoxIsAsTallAsItsRowsUpToFourAndHiddenWithoutThem)
{
    show();
    EXPECT_TRUE(view->recentBox()->isHidden());

    // The view is already showing, so the box has to appear because the list changed.
    remember({missing(QStringLiteral("One"))});
    EXPECT_FALSE(view->recentBox()->isHidden());
    EXPECT_EQ(view->recentBox()->height(), 84);

    QStringList five;
    for (int index = 0; index < 5; ++index)
        five << missing(QStringLiteral("Folder %1").arg(index));
    remember(five);
    EXPECT_EQ(view->rows().size(), 5);
    // The fifth row exists but adds no full row of height: the box stops at 220 and the rest is
    // reached by scrolling.
    EXPECT_EQ(view->recentBox()->height(), 220);
}

// A hand-edited settings file: a relative path, the same folder twice and more than eight.
TEST_F(StartViewTest, aHandEditedListShowsEachFolderOnceAndAtMostEight)
{
    // Eleven different folders once the two spellings of Trip are taken as one: the relative path,
    // Trip and nine missing ones. The first eight are shown, which ends at "Folder 5". The
    // relative path keeps its row but counts as not present.
    QStringList paths {QStringLiteral("relative/Trip")};
    const QString trip = folder(QStringLiteral("Trip"));
    paths << trip << trip + QStringLiteral("/");
    for (int index = 0; index < 9; ++index)
        paths << missing(QStringLiteral("Folder %1").arg(index));
    remember(paths);
    show();

    ASSERT_EQ(view->rows().size(), 8);
    EXPECT_FALSE(view->rows()[0]->showsPresent());
    EXPECT_EQ(view->rows()[1]->folder(), QUrl::fromLocalFile(trip));

    // One click has to remove both spellings. If the one with the slash stayed in the settings,
    // the folder would be back the next time the list is read.
    view->rows()[1]->removeButton()->click();
    EXPECT_FALSE(stored().contains(trip));
    EXPECT_FALSE(stored().contains(trip + QStringLiteral("/")));
}

TEST_F(StartViewTest, returnOpensTheNewestEntryOrAsksForANewWorkspace)
{
    show();
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_TRUE(workspaceState(state).newWorkspaceSheet());
    EXPECT_TRUE(view->newWorkspaceButton()->isDefault());
    // Cleared by hand so that the check after the second Return can tell whether that key press
    // set it again.
    workspaceState(state).newWorkspaceSheet.set(false);

    const QString trip = folder(QStringLiteral("Trip"));
    const QString older = folder(QStringLiteral("Older"));
    // With an entry in the list, Return passes from the button to the newest folder, which is the
    // first in the list.
    remember({trip, older});
    EXPECT_FALSE(view->newWorkspaceButton()->isDefault());
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_FALSE(workspaceState(state).newWorkspaceSheet());
    EXPECT_EQ(workspaceState(state).workspaceURL(), QUrl::fromLocalFile(trip));

    // A row opens its own folder.
    view->rows().last()->openButton()->click();
    EXPECT_EQ(workspaceState(state).workspaceURL(), QUrl::fromLocalFile(older));
}

TEST_F(StartViewTest, returnOnAMissingNewestEntryEndsInTheReport)
{
    remember({missing(QStringLiteral("Trip")), folder(QStringLiteral("Older"))});
    show();
    // Return stays with the newest entry even though it is missing. It does not move on to
    // "Older", which could be opened.
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_FALSE(workspaceState(state).workspaceURL());
    EXPECT_EQ(
        state.errorMessage(),
        QStringLiteral("Couldn't find \"Trip\". The folder ~/Videos/Trip is not there. It may have been "
                       "moved, renamed or deleted."));
}

TEST_F(StartViewTest, forgettingLeavesTheFolderAndGivesReturnBackWhenTheListEmpties)
{
    // Both ways of forgetting must end alike. The second round remembers the folder again and
    // builds a new view, so it starts from a full list.
    for (const bool fromMenu : {false, true}) {
        const QString trip = folder(QStringLiteral("Trip"));
        remember({trip});
        show();
        RecentWorkspaceRow *row = view->rows().first();
        if (fromMenu) {
            std::unique_ptr<QMenu> menu(row->makeContextMenu());
            // Removal is the last action in the menu, for present and missing folders alike.
            menu->actions().last()->trigger();
        } else {
            row->removeButton()->click();
        }
        EXPECT_TRUE(workspaceState(state).recentWorkspaces().isEmpty()) << fromMenu;
        EXPECT_TRUE(stored().isEmpty());
        EXPECT_TRUE(QFileInfo(trip).isDir());
        EXPECT_TRUE(view->recentBox()->isHidden());
        EXPECT_TRUE(view->newWorkspaceButton()->isDefault());
    }
}

TEST_F(StartViewTest, locateForgetsTheOldEntryAndOpensTheChosenFolder)
{
    const QString gone = missing(QStringLiteral("Trip"));
    const QString moved = folder(QStringLiteral("Moved"));
    remember({gone});
    show();
    // Both answers are lined up before the click: first the folder for the open panel, then the
    // consent that is needed because "Moved" is not a workspace yet.
    dialogs->answerOpen({moved});
    dialogs->answerAlert(QStringLiteral("Create Workspace"));
    view->rows().first()->locateButton()->click();

    ASSERT_TRUE(QTest::qWaitFor([&] { return workspaceState(state).workspaceURL().has_value(); }, 60000));
    EXPECT_EQ(workspaceState(state).workspaceURL(), QUrl::fromLocalFile(moved));
    // Only the chosen folder is left, so the old entry was dropped and not merely pushed down.
    EXPECT_EQ(stored(), QStringList {moved});
    const auto *panel = std::get_if<OpenPanelRequest>(&dialogs->asked().first());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->message, QStringLiteral("Where is “Trip” now?"));
}

} // namespace
