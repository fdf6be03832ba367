// The New Workspace sheet: its first values, the folder name as the name is typed, creating with a
// failure and then a success, and its two questions (the parent folder and an existing workspace).
#include "workspace/widgets/sheets/NewWorkspaceSheet.h"
#include "WelcomeFixture.h"
#include "workspace/folder/ShownPaths.h"
#include "workspace/folder/WorkspaceFolder.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/welcome/WelcomeView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {

// Keeps one welcome window per test and opens the sheet through the state's flag, as the program
// does. The tests work with real folders beneath the fixture's videos folder.
struct NewWorkspaceSheetTest : WelcomeTest
{
    std::unique_ptr<WelcomeView> window;

    NewWorkspaceSheetTest() { made << QDir(videos()).filePath(QStringLiteral("Vistrel")); }

    // The sheet as the window shows it when its flag is set.
    NewWorkspaceSheet *open()
    {
        // The window is built on first use, so a test can prepare folders and dialog answers
        // before anything is shown.
        if (!window) {
            window = std::make_unique<WelcomeView>(state, nullptr);
            window->show();
        }
        workspaceState(state).newWorkspaceSheet.set(true);
        auto *sheet = qobject_cast<NewWorkspaceSheet *>(window->newWorkspaceSheet());
        // An ASSERT macro needs a function returning void, so this one records the failure with
        // EXPECT and still returns the pointer.
        EXPECT_TRUE(sheet && QTest::qWaitForWindowExposed(sheet));
        return sheet;
    }
    // The full path of a folder at the sheet's default place, for comparing with what is on disk.
    static QString inVistrel(const QString &name)
    {
        return QDir(videos()).filePath(QStringLiteral("Vistrel/") + name);
    }
};

TEST_F(NewWorkspaceSheetTest, startsWithMyVideosInTheVideosFolderAndTheNameFocused)
{
    NewWorkspaceSheet *sheet = open();
    EXPECT_EQ(sheet->nameField()->text(), QStringLiteral("My Videos"));
    EXPECT_EQ(sheet->whereNote(), QStringLiteral("~/Videos/Vistrel/My Videos"));
    EXPECT_TRUE(sheet->createButton()->isEnabled());
    EXPECT_TRUE(sheet->problem().isEmpty());
    EXPECT_EQ(sheet->width(), 540);
    // QApplication::focusWidget() is null while no window of the program is active, so activation
    // has to come before the focus check.
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == sheet->nameField(); }, 60000));
}

TEST_F(NewWorkspaceSheetTest, theNameBecomesTheFolderAsItIsTyped)
{
    // Slashes and colons turn into hyphens, and letters outside Latin stay as they are. Both
    // spaces and ".." fall back to "Untitled", but only the name made of spaces disables Create:
    // the button follows whether something was typed, not whether the fallback was used.
    const struct
    {
        const char *name;
        const char *folder;
        bool creates;
    } rows[] = {
        {"a/b:c", "a-b-c", true},
        {"   ", "Untitled", false},
        {"..", "Untitled", true},
        {"שלום עולם", "שלום עולם", true},
    };
    NewWorkspaceSheet *sheet = open();
    for (const auto &row : rows) {
        // The literals hold UTF-8 bytes, so they are decoded explicitly to keep the Hebrew row
        // intact.
        sheet->nameField()->setText(QString::fromUtf8(row.name));
        EXPECT_EQ(sheet->whereNote(), QStringLiteral("~/Videos/Vistrel/") + QString::fromUtf8(row.folder))
            << row.name;
        EXPECT_EQ(sheet->createButton()->isEnabled(), row.creates) << row.name;
    }
}

TEST_F(NewWorkspaceSheetTest, aNameIsMadeAsItsFolderAndTheSheetCloses)
{
    NewWorkspaceSheet *sheet = open();
    sheet->nameField()->setText(QStringLiteral("a/b:c"));
    QTest::keyClick(sheet->nameField(), Qt::Key_Return);

    // The workspace is made and opened within the key press, so no wait is needed here.
    EXPECT_EQ(workspaceState(state).workspaceURL(), QUrl::fromLocalFile(inVistrel(QStringLiteral("a-b-c"))));
    EXPECT_TRUE(Workspace::isWorkspace(*workspaceState(state).workspaceURL()));
    EXPECT_FALSE(workspaceState(state).newWorkspaceSheet());
    // The flag falls at once, but the sheet itself goes a little later, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->newWorkspaceSheet() == nullptr; }, 60000));
}

TEST_F(NewWorkspaceSheetTest, aFailureStaysWithTheFieldsUntilASuccessClearsIt)
{
    // Puts an ordinary folder with a file in it where the default name leads, so Create meets
    // something it must neither take over nor overwrite.
    QDir().mkpath(inVistrel(QStringLiteral("My Videos")));
    QFile notes(inVistrel(QStringLiteral("My Videos/notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();

    NewWorkspaceSheet *sheet = open();
    sheet->createButton()->click();
    EXPECT_EQ(sheet->problem(),
              QStringLiteral("A folder named “My Videos” is already there and isn't a workspace. "
                             "Pick another name or place."));
    // After the failure the name is still there to be corrected, the sheet's flag stays up and no
    // workspace is open.
    EXPECT_EQ(sheet->nameField()->text(), QStringLiteral("My Videos"));
    EXPECT_TRUE(workspaceState(state).newWorkspaceSheet());
    EXPECT_FALSE(workspaceState(state).workspaceURL());

    // The same sheet is used again with a free name, which shows that the earlier problem does not
    // block a new attempt and is cleared by it.
    sheet->nameField()->setText(QStringLiteral("Trips"));
    sheet->createButton()->click();
    EXPECT_TRUE(sheet->problem().isEmpty());
    EXPECT_FALSE(workspaceState(state).newWorkspaceSheet());
    EXPECT_EQ(workspaceState(state).workspaceURL(), QUrl::fromLocalFile(inVistrel(QStringLiteral("Trips"))));
}

// A parent that cannot hold folders (a plain file is in its path) and a name the file system
// refuses both end in the system's sentence, with the sheet still up.
TEST_F(NewWorkspaceSheetTest, aFolderThatCannotBeMadeShowsWhy)
{
    // The first part of the path is a plain file, so no folder can be made beneath it.
    const QString blocked = file(QStringLiteral("blocked")) + QStringLiteral("/inside");
    // The answer is given before the click, so it is ready when the panel is asked for.
    dialogs->answerOpen({blocked});
    NewWorkspaceSheet *sheet = open();
    sheet->changeButton()->click();
    // The chosen folder arrives after the click returns; pressing Create before that would use the
    // old parent.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return sheet->parentFolder() == QUrl::fromLocalFile(blocked); }, 60000));
    sheet->createButton()->click();
    // Checks that there is a message but not its words, as the sentence comes from the system.
    EXPECT_FALSE(sheet->problem().isEmpty());
    EXPECT_TRUE(workspaceState(state).newWorkspaceSheet());

    sheet->nameField()->setText(QString(300, QLatin1Char('x')));
    sheet->createButton()->click();
    EXPECT_FALSE(sheet->problem().isEmpty());
    EXPECT_FALSE(workspaceState(state).workspaceURL());
}

TEST_F(NewWorkspaceSheetTest, changeAsksForTheParentInsideTheCurrentOne)
{
    // Removes its folder when the test ends, whatever the result.
    QTemporaryDir elsewhere;
    NewWorkspaceSheet *sheet = open();
    sheet->nameField()->setText(QStringLiteral("Trips"));
    dialogs->answerOpen({elsewhere.path()});
    sheet->changeButton()->click();

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sheet->parentFolder() == QUrl::fromLocalFile(elsewhere.path()); }, 60000));
    // The note follows the new parent and keeps the typed name, "Trips".
    EXPECT_EQ(sheet->whereNote(), Workspace::shownPath(elsewhere.filePath(QStringLiteral("Trips"))));
    // The requests are kept as a variant; get_if gives null when the first one is not an open
    // panel, and the assertion stops the test before it is used.
    const auto *panel = std::get_if<OpenPanelRequest>(&dialogs->asked().first());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->prompt, QStringLiteral("Choose"));
    EXPECT_EQ(panel->message,
              QStringLiteral("The workspace folder “Trips” is made inside the folder you choose."));
    // The panel starts in the parent that was current when the button was clicked, not in the
    // folder chosen through it.
    EXPECT_EQ(panel->directory, QDir(videos()).filePath(QStringLiteral("Vistrel")));
    EXPECT_TRUE(panel->choosesDirectories);
    EXPECT_TRUE(panel->createsDirectories);
    EXPECT_FALSE(panel->allowsMultiple);

    // The test supplies no new answer for this second request, and the parent must stay the one
    // chosen before.
    sheet->changeButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs->asked().size() == 2; }, 60000));
    EXPECT_EQ(sheet->parentFolder(), QUrl::fromLocalFile(elsewhere.path()));
}

TEST_F(NewWorkspaceSheetTest, escapeClosesWithoutMakingAnything)
{
    NewWorkspaceSheet *sheet = open();
    // The key goes to the sheet itself here, not to the name field.
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_FALSE(workspaceState(state).newWorkspaceSheet());
    // "My Videos" is the name the sheet starts with, so this is the folder that Create would have
    // made.
    EXPECT_FALSE(QFileInfo::exists(inVistrel(QStringLiteral("My Videos"))));
}

// The panel comes only once the sheet is gone.
TEST_F(NewWorkspaceSheetTest, openingAnExistingWorkspaceClosesFirstAndAsksOnTheNextTurn)
{
    NewWorkspaceSheet *sheet = open();
    sheet->openExistingLink()->click();
    EXPECT_FALSE(workspaceState(state).newWorkspaceSheet());
    // Checked straight after the click, before the event loop has had a turn, so a panel asked for
    // inside the click would be caught.
    EXPECT_TRUE(dialogs->asked().isEmpty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->asked().isEmpty(); }, 60000));
    // The panel has been asked for by now, so finding no sheet confirms that it went first.
    EXPECT_EQ(window->newWorkspaceSheet(), nullptr);
    const auto *panel = std::get_if<OpenPanelRequest>(&dialogs->asked().first());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->message, QStringLiteral("Choose a workspace folder."));
    EXPECT_EQ(panel->prompt, QStringLiteral("Open"));
}

} // namespace
