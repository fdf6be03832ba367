// The sidebar over a real workspace: its name and location, the media-folder rows and the add
// controls as folders come and go, missing folders and libraries, and what the controls call.
#include "workspace/widgets/sidebar/WorkspaceSidebar.h"
#include "WorkspaceLayoutFixture.h"
#include "workspace/media/MediaFolderCommands.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/sidebar/LibraryFolderRow.h"
#include "workspace/widgets/sidebar/MediaFolderRow.h"
#include "workspace/widgets/sidebar/WelcomeAction.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace {

// Shows a WorkspaceSidebar over an attached workspace and compares its rows and controls with the
// state and the folders on disk. Each test calls openWorkspace() before show(), so the sidebar is
// built over a state that already has its workspace. Media folders may be added before or after
// show(); both are covered. Presence on disk is a matter of painting, so a test that deletes or
// restores a folder has the row painted before it reads the result.
struct WorkspaceSidebarTest : WorkspaceLayoutTest
{
    // Destroyed before the members of the base fixture, so the sidebar goes while the state it
    // refers to still exists.
    std::unique_ptr<WorkspaceSidebar> sidebar;

    void show()
    {
        sidebar = std::make_unique<WorkspaceSidebar>(state);
        sidebar->resize(280, 640);
        sidebar->show();
    }
    // A template because plain and library rows are different classes that each make their own
    // menu. The titles are copied out, since the menu is deleted on return.
    template<class Row> QStringList menuTitles(Row &row)
    {
        std::unique_ptr<QMenu> menu(row.makeContextMenu());
        QStringList titles;
        for (QAction *action : menu->actions())
            titles << action->text();
        return titles;
    }
};

TEST_F(WorkspaceSidebarTest, showsTheWorkspacesNameAndWhereItIs)
{
    openWorkspace(QStringLiteral("Trips"));
    show();
    EXPECT_EQ(sidebar->workspaceName(), QStringLiteral("Trips"));
    // The location is the folder that contains the workspace: for ~/Videos/Trips it is ~/Videos,
    // as the name is shown separately.
    EXPECT_EQ(sidebar->workspaceLocation(), QStringLiteral("~/Videos"));
    EXPECT_EQ(sidebar->closeButton()->toolTip(),
              QStringLiteral("Close this workspace. Nothing is deleted; open it again any time."));

    sidebar->closeButton()->click();
    EXPECT_EQ(workspaceState(state).workspaceURL(), std::nullopt);
}

TEST_F(WorkspaceSidebarTest, theFirstFolderReplacesTheExplanationAndTheLargeAddAction)
{
    openWorkspace();
    show();
    EXPECT_TRUE(sidebar->folderRows().isEmpty());
    EXPECT_TRUE(sidebar->noFoldersText()->isVisible());
    EXPECT_TRUE(sidebar->addFolderAction()->isVisible());
    EXPECT_FALSE(sidebar->addAnotherButton()->isVisible());

    // Added while the sidebar is showing, so the row and the swapped add controls have to appear
    // without building it again.
    EXPECT_TRUE(addMediaFolder(state, QUrl::fromLocalFile(folder(QStringLiteral("Footage")))));
    ASSERT_EQ(sidebar->folderRows().size(), 1);
    auto *row = qobject_cast<MediaFolderRow *>(sidebar->folderRows().first());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name(), QStringLiteral("Footage"));
    EXPECT_FALSE(sidebar->noFoldersText()->isVisible());
    EXPECT_FALSE(sidebar->addFolderAction()->isVisible());
    EXPECT_TRUE(sidebar->addAnotherButton()->isVisible());

    sidebar->addAnotherButton()->click();
    ASSERT_FALSE(dialogs->asked().isEmpty());
    const auto *panel = std::get_if<OpenPanelRequest>(&dialogs->asked().last());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->choosesDirectories);
    // The button only asks for a folder; the count stays at the one added above.
    EXPECT_EQ(workspaceState(state).mediaFolders().size(), 1);
}

TEST_F(WorkspaceSidebarTest, rowsFollowTheFoldersOnDiskAtEachPaint)
{
    openWorkspace();
    const QString footage = folder(QStringLiteral("Footage"));
    const QString library = folder(QStringLiteral("Archive"));
    // The marker file has to exist before show(), because the kind of row is chosen from what is
    // on disk.
    QFile database(QDir(library).filePath(QStringLiteral("library.db")));
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    database.close();
    const QString gone = folder(QStringLiteral("Gone"));
    for (const QString &path : {footage, library, gone})
        EXPECT_TRUE(addMediaFolder(state, QUrl::fromLocalFile(path)));
    show();

    const QList<QWidget *> rows = sidebar->folderRows();
    ASSERT_EQ(rows.size(), 3);
    // These pointers are used to the end of the test, so the rows must survive their folders being
    // deleted and made again. The casts also check the order: plain, library, plain.
    auto *plain = qobject_cast<MediaFolderRow *>(rows[0]);
    auto *libraryRow = qobject_cast<LibraryFolderRow *>(rows[1]);
    auto *missing = qobject_cast<MediaFolderRow *>(rows[2]);
    ASSERT_TRUE(plain && libraryRow && missing);
    EXPECT_TRUE(libraryRow->toolTip().endsWith(QStringLiteral("\n") + library));
    EXPECT_EQ(menuTitles(*libraryRow),
              (QStringList {"Open in Tessaline", "Reveal in File Manager", "Remove"}));

    ASSERT_TRUE(QDir(gone).removeRecursively());
    // grab() renders the row at once, and painting is when it looks at the disk. Without it the
    // row would still report what it saw before the folder was deleted.
    missing->grab();
    EXPECT_FALSE(missing->showsPresent());
    EXPECT_EQ(missing->toolTip(), gone + QStringLiteral(" is missing"));
    EXPECT_EQ(menuTitles(*missing), (QStringList {"Reveal in File Manager", "Remove"}));
    plain->grab();
    EXPECT_TRUE(plain->showsPresent());
    EXPECT_EQ(plain->toolTip(), footage);

    ASSERT_TRUE(QDir().mkpath(gone));
    // The same row turns present again once the folder is back; it does not have to be replaced.
    missing->grab();
    EXPECT_TRUE(missing->showsPresent());
}

TEST_F(WorkspaceSidebarTest, aRemovedLibraryThatComesBackEmptyIsAPlainRow)
{
    openWorkspace();
    const QString library = folder(QStringLiteral("Archive"));
    QFile database(QDir(library).filePath(QStringLiteral("library.db")));
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    database.close();
    EXPECT_TRUE(addMediaFolder(state, QUrl::fromLocalFile(library)));
    // The folder was a library when it was added, but by the time the sidebar is built there is no
    // library.db to find, so it gets a plain row.
    ASSERT_TRUE(QDir(library).removeRecursively());
    show();
    ASSERT_EQ(sidebar->folderRows().size(), 1);
    EXPECT_TRUE(qobject_cast<MediaFolderRow *>(sidebar->folderRows().first()));
}

TEST_F(WorkspaceSidebarTest, theRemoveButtonIsDimUntilThePointerIsOverTheRow)
{
    openWorkspace();
    EXPECT_TRUE(addMediaFolder(state, QUrl::fromLocalFile(folder(QStringLiteral("Footage")))));
    show();
    auto *row = qobject_cast<MediaFolderRow *>(sidebar->folderRows().first());
    ASSERT_TRUE(row);
    EXPECT_DOUBLE_EQ(row->removeOpacity(), 0.35);
    // Sent straight to the row, so the result does not depend on where the real pointer is. The
    // three points are the local, scene and global positions.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(row, &enter);
    EXPECT_DOUBLE_EQ(row->removeOpacity(), 1.0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row, &leave);
    EXPECT_DOUBLE_EQ(row->removeOpacity(), 0.35);

    // No video uses the folder: it goes at once, and so does its row.
    row->removeButton()->click();
    EXPECT_TRUE(workspaceState(state).mediaFolders().isEmpty());
    EXPECT_TRUE(sidebar->folderRows().isEmpty());
    EXPECT_TRUE(sidebar->addFolderAction()->isVisible());
}

TEST_F(WorkspaceSidebarTest, theActionsCallTheirCommandsAndTheirShortcutsAreLabelsOnly)
{
    int clones = 0;
    // The shell is set up before the sidebar so that the clone action ends in the counter below.
    shell.emplace(state);
    shell->onCloneReel = [&clones](AppState &) { ++clones; };
    openWorkspace();
    show();
    const QList<WelcomeAction *> actions = sidebar->actions();
    ASSERT_EQ(actions.size(), 4);
    QStringList titles;
    QStringList shortcuts;
    for (WelcomeAction *action : actions) {
        titles << action->text();
        shortcuts << action->shortcutText();
        // The key text is only drawn on the button. A real shortcut here would make the button
        // react to the keys itself.
        EXPECT_TRUE(action->shortcut().isEmpty());
    }
    EXPECT_EQ(titles, (QStringList {"New Video", "Clone Reel…", "Import Project…", "Reveal Workspace"}));
    EXPECT_EQ(shortcuts, (QStringList {"Ctrl+N", "Ctrl+Shift+N", "Ctrl+O", ""}));

    // The indexes follow the titles checked above: 0 opens the new video sheet, 1 reaches the
    // shell and 2 asks for a file.
    actions[0]->click();
    EXPECT_TRUE(workspaceState(state).newVideoSheet());
    actions[1]->click();
    EXPECT_EQ(clones, 1);
    actions[2]->click();
    // The first two results are there when click() returns, but the import panel may be asked for
    // later, so this one is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->asked().isEmpty(); }, 60000));
    EXPECT_TRUE(std::holds_alternative<OpenPanelRequest>(dialogs->asked().last()));
}

} // namespace
