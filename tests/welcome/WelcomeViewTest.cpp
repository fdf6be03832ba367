// The welcome window's content: it follows the workspace, presents the sheets while their flags
// are set, takes dropped folders over both layouts and refreshes the workspace whenever it shows.
#include "workspace/widgets/welcome/WelcomeView.h"
#include "WelcomeFixture.h"
#include "workspace/folder/WorkspaceFolder.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/sheets/NewWorkspaceSheet.h"
#include "workspace/widgets/sidebar/WorkspaceSidebar.h"
#include "workspace/widgets/welcome/StartView.h"
#include "workspace/widgets/welcome/WorkspaceLayout.h"

#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

#include <memory>

namespace {

// Puts a WelcomeView on a real state and checks both directions between them. Opening or closing a
// workspace and setting a sheet's flag must change what the view shows, while dismissing a sheet,
// hiding the window or dropping a folder must change the state. A drop is accepted at once but
// acted on at the next turn of the event loop, so drop() sends the events and then settles, while
// send() stops in between for tests that change the disk at that point.
struct WelcomeViewTest : WelcomeTest
{
    // Declared before the view, so it is set before the view's callback can count and is still
    // there while the view is destroyed.
    int appearances = 0;
    std::unique_ptr<WelcomeView> view = std::make_unique<WelcomeView>(state, [this] { ++appearances; });

    // A folder that already is a workspace, so opening it asks nothing.
    QString workspace(const QString &name)
    {
        const QString path = folder(name);
        QFile marker(QDir(path).filePath(Workspace::markerName));
        EXPECT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write("{}");
        return path;
    }

    // A drop as the window system delivers it, then the next turn of the event loop.
    bool drop(const QList<QUrl> &items)
    {
        // Lives on the stack until the loop has turned, as the events hold only a pointer to it.
        QMimeData data;
        data.setUrls(items);
        const bool accepted = send(data);
        settle();
        return accepted;
    }
    // The drag's arrival and its drop; true when the drop was accepted.
    bool send(QMimeData &data)
    {
        // The centre of the view's 960 by 640, so the drop lands on the content whichever layout
        // is up.
        const QPoint middle(480, 320);
        // The arrival comes first, as in a real drag, where a widget gets a drop only after it has
        // accepted the drag.
        QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &enter);
        QDropEvent dropped(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &dropped);
        return dropped.isAccepted();
    }
};

// The workspace layout is made at the first workspace, not at a start without one, and kept.
TEST_F(WelcomeViewTest, theContentFollowsTheWorkspaceBothWays)
{
    view->show();
    EXPECT_EQ(view->size(), QSize(960, 640));
    EXPECT_EQ(view->content(), view->startView());
    EXPECT_EQ(view->workspaceLayout(), nullptr);

    const QString trips = workspace(QStringLiteral("Trips"));
    ASSERT_TRUE(useWorkspace(state, QUrl::fromLocalFile(trips), false));
    WorkspaceLayout *layout = view->workspaceLayout();
    ASSERT_TRUE(layout);
    EXPECT_EQ(view->content(), layout);
    EXPECT_EQ(layout->sidebar()->width(), 280);

    ASSERT_TRUE(closeWorkspace(state));
    EXPECT_EQ(view->content(), view->startView());
    // Opening a second workspace must bring back the very same layout object, which the pointer
    // kept from the first one proves.
    ASSERT_TRUE(useWorkspace(state, QUrl::fromLocalFile(workspace(QStringLiteral("Pets"))), false));
    EXPECT_EQ(view->content(), layout);
}

TEST_F(WelcomeViewTest, sheetsFollowTheirFlagsAndOpenFresh)
{
    view->show();
    workspaceState(state).newWorkspaceSheet.set(true);
    auto *first = qobject_cast<NewWorkspaceSheet *>(view->newWorkspaceSheet());
    ASSERT_TRUE(first);
    // Either kind of modality will do, as long as the sheet blocks the window beneath it.
    EXPECT_TRUE(first->isModal() || first->windowModality() == Qt::WindowModal);
    first->nameField()->setText(QStringLiteral("Typed"));
    // Setting a flag that is already set must not replace the sheet, or the typed name would be
    // lost.
    workspaceState(state).newWorkspaceSheet.set(true);
    EXPECT_EQ(view->newWorkspaceSheet(), first);

    workspaceState(state).newWorkspaceSheet.set(false);
    EXPECT_EQ(view->newWorkspaceSheet(), nullptr);
    workspaceState(state).newWorkspaceSheet.set(true);
    auto *second = qobject_cast<NewWorkspaceSheet *>(view->newWorkspaceSheet());
    ASSERT_TRUE(second);
    // The second sheet starts from the default name, so the "Typed" of the first has not been
    // carried over.
    EXPECT_EQ(second->nameField()->text(), QStringLiteral("My Videos"));

    workspaceState(state).newVideoSheet.set(true);
    QDialog *video = view->newVideoSheet();
    ASSERT_TRUE(video);
    // Dismissed from the dialog's side this time: the flag has to follow, or the state would go on
    // claiming an open sheet.
    video->reject();
    EXPECT_FALSE(workspaceState(state).newVideoSheet());
    EXPECT_EQ(view->newVideoSheet(), nullptr);
}

// Closing the window with a sheet up leaves no sheet alone on the screen.
TEST_F(WelcomeViewTest, hidingTheWindowDismissesItsSheets)
{
    view->show();
    workspaceState(state).newWorkspaceSheet.set(true);
    workspaceState(state).newVideoSheet.set(true);
    // Clears the flags as well as the sheets, so neither sheet comes back by itself when the
    // window is next shown.
    view->hide();
    EXPECT_FALSE(workspaceState(state).newWorkspaceSheet());
    EXPECT_FALSE(workspaceState(state).newVideoSheet());
    EXPECT_EQ(view->newWorkspaceSheet(), nullptr);
}

TEST_F(WelcomeViewTest, ofSeveralDroppedFoldersOnlyTheFirstOpens)
{
    const QString first = workspace(QStringLiteral("First"));
    const QString second = workspace(QStringLiteral("Second"));
    view->show();
    EXPECT_TRUE(drop({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}));
    EXPECT_EQ(workspaceState(state).workspaceURL(), QUrl::fromLocalFile(first));
    EXPECT_EQ(view->content(), view->workspaceLayout());

    // The same over the workspace layout.
    EXPECT_TRUE(drop({QUrl::fromLocalFile(second)}));
    EXPECT_EQ(workspaceState(state).workspaceURL(), QUrl::fromLocalFile(second));
}

TEST_F(WelcomeViewTest, dropsThatAreNoFolderChangeNothingAndSayNothing)
{
    const QString plain = file(QStringLiteral("clip.mov"));
    const QString vanished = folder(QStringLiteral("Vanished"));
    view->show();
    // A drop without any items is refused outright, unlike the ones below.
    EXPECT_FALSE(drop({}));

    const QUrl web(QStringLiteral("https://example.com/Trips"));
    for (const QUrl &item : {QUrl::fromLocalFile(plain), web}) {
        // Accepted although nothing opens: any item is taken at first, and whether it is a folder
        // is decided only afterwards.
        EXPECT_TRUE(drop({item}));
        EXPECT_FALSE(workspaceState(state).workspaceURL());
    }
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(vanished)});
    // send() is used without settling, so the folder can be removed between the accepted drop and
    // the turn that would open it. That turn has to look at the disk again and, finding nothing,
    // stay silent.
    EXPECT_TRUE(send(data));
    ASSERT_TRUE(QDir(vanished).removeRecursively());
    settle();

    EXPECT_FALSE(workspaceState(state).workspaceURL());
    EXPECT_TRUE(dialogs->asked().isEmpty());
    EXPECT_FALSE(state.errorMessage());
}

TEST_F(WelcomeViewTest, aDroppedFolderThatIsNoWorkspaceIsAskedAboutFirst)
{
    const QString footage = folder(QStringLiteral("Footage"));
    view->show();
    dialogs->answerAlert(QStringLiteral("Cancel"));
    EXPECT_TRUE(drop({QUrl::fromLocalFile(footage)}));
    ASSERT_EQ(dialogs->alerts().size(), 1);
    EXPECT_EQ(dialogs->alerts().first().title, QStringLiteral("“Footage” isn't a workspace."));
    EXPECT_FALSE(workspaceState(state).workspaceURL());
    // Cancel must leave no trace: no marker in the folder and no entry in the recent list.
    EXPECT_FALSE(Workspace::isWorkspace(QUrl::fromLocalFile(footage)));
    EXPECT_TRUE(workspaceState(state).recentWorkspaces().isEmpty());

    // The same folder is dropped again, now with consent, which shows that the refusal was not
    // remembered.
    dialogs->answerAlert(QStringLiteral("Create Workspace"));
    EXPECT_TRUE(drop({QUrl::fromLocalFile(footage)}));
    EXPECT_EQ(workspaceState(state).workspaceURL(), QUrl::fromLocalFile(footage));
}

TEST_F(WelcomeViewTest, everyShowRefreshesTheWorkspaceAndHandsOverTheOpener)
{
    const QString trips = workspace(QStringLiteral("Trips"));
    // Opened before the view is first shown, so the single appearance counted below comes from
    // showing and not from opening.
    ASSERT_TRUE(useWorkspace(state, QUrl::fromLocalFile(trips), false));
    view->show();
    EXPECT_EQ(appearances, 1);
    EXPECT_TRUE(workspaceState(state).workspaceProjects().isEmpty());

    view->hide();
    // The project is added on disk while the window is hidden, and nothing tells the state. Only
    // the refresh at the next show can find it.
    ASSERT_TRUE(QDir().mkpath(trips + QStringLiteral("/projects/Beach")));
    QFile document(trips + QStringLiteral("/projects/Beach/project.json"));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.write("{}");
    // Closing writes out what QFile still buffers, so the refresh finds the whole document and not
    // an empty file.
    document.close();
    view->show();
    EXPECT_EQ(appearances, 2);
    ASSERT_EQ(workspaceState(state).workspaceProjects().size(), 1);
    EXPECT_EQ(workspaceState(state).workspaceProjects().first().folder.fileName(), QStringLiteral("Beach"));
}

} // namespace
