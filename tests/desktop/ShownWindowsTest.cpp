// The program's windows on a real X server without a window manager, built in this process
// (DesktopShell.h) and driven with xdotool's keys and clicks: what a command of the welcome window
// opens or fills comes up in front, its errors come up over the window the person acted in (a
// refused import named above the library's words), a window takes the keyboard back when its
// dialog closes, a question stands above its window and in its middle, and Open Recent lists the
// videos as they now are.
#include "Screenshot.h"
#include "editor/state/AlertState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SessionHistory.h"
#include "fixtures/Await.h"
#include "fixtures/Files.h"
#include "fixtures/MediaFixtures.h"
#include "fixtures/desktop/DesktopShell.h"
#include "fixtures/desktop/Screen.h"
#include "media/ImportCommands.h"
#include "model/project/ProjectDocument.h"
#include "platform/preferences/RecentDocuments.h"
#include "workspace/projects/ProjectCreation.h"
#include "workspace/state/WorkspaceCreation.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/projects/ProjectCardDelegate.h"
#include "workspace/widgets/projects/ProjectGrid.h"
#include "workspace/widgets/projects/ProjectListModel.h"
#include "workspace/widgets/sheets/NewWorkspaceSheet.h"

#include "kit/widgets/sheets/PromptBox.h"
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <memory>

namespace {

QString windowID(const QWidget &window)
{
    return QString::number(window.winId());
}

// The top-level windows of the screen, bottom first, as the X server stacks them.
QList<WId> stackingOrder()
{
    QList<WId> order;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) == 0) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        if (xcb_query_tree_reply_t *tree
            = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr)) {
            const xcb_window_t *children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
                order.append(children[i]);
            free(tree);
        }
    }
    xcb_disconnect(connection);
    return order;
}

// The dialog of this type showing now, if one does.
template<class Dialog> Dialog *shownDialog()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<Dialog *>(window); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Waits for a dialog of this type to come up and gives the keyboard to it, as a person clicks on
// a window that has just opened.
template<class Dialog> Dialog *waitForDialog()
{
    Dialog *shown = nullptr;
    desktop::waitUntil([&] { return (shown = shownDialog<Dialog>()) != nullptr; }, 10000);
    if (shown && QTest::qWaitForWindowExposed(shown))
        desktop::focus(QString::number(shown->winId()));
    return shown;
}

// The dialog stands above `window` on the screen and in its middle.
void expectOverWindow(const QWidget &dialog, const QWidget &window)
{
    EXPECT_EQ(dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr, &window);
    const QList<WId> order = stackingOrder();
    EXPECT_GT(order.indexOf(dialog.winId()), order.indexOf(window.winId()))
        << "the dialog is behind its window";
    // Within a tenth of the window: an alert settles its size as it shows, after its place.
    const QPoint offset = dialog.frameGeometry().center() - window.frameGeometry().center();
    EXPECT_TRUE(qAbs(offset.x()) <= window.width() / 10 && qAbs(offset.y()) <= window.height() / 10)
        << "the dialog is off the middle of its window by " << offset.x() << ", " << offset.y();
}

// The path as a person reads it in a menu, home written as "~".
QString shortened(const QString &path)
{
    const QString home = QDir::homePath();
    return path.startsWith(home + QLatin1Char('/')) ? QLatin1Char('~') + path.mid(home.size()) : path;
}

class ShownWindows : public DesktopShell
{
protected:
    // Brings the welcome window back alone and gives it the keyboard, as a person clicks on it.
    QWidget &welcomeAlone()
    {
        delegate->hideProjectWindow();
        delegate->showWelcome();
        QWidget &welcome = *delegate->welcomeWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&welcome));
        desktop::focus(windowID(welcome));
        return welcome;
    }

    bool projectShows() const { return delegate->projectWindow() && delegate->projectWindow()->isVisible(); }

    // A workspace in `folder` with the videos of these names, shown in the welcome window.
    void workspaceWith(const QStringList &videos)
    {
        ASSERT_FALSE(createWorkspace(state(), QStringLiteral("Walk"), QUrl::fromLocalFile(folder.path()),
                                     QString(), {})
                         .has_value());
        for (const QString &name : videos)
            ASSERT_TRUE(*fixtures::await(createVideo(state(), name, QString(), AspectPreset::portrait)));
        welcomeAlone();
    }

    // A saved document `name`.vsl of an empty video, in the folder `place` of `folder`.
    QString document(const QString &place, const QString &name)
    {
        QDir(folder.path()).mkpath(place);
        const QString path = QDir(folder.filePath(place)).filePath(name + QStringLiteral(".vsl"));
        Project empty;
        empty.tracks = Project::defaultTracks();
        fixtures::writeAll(path, *ProjectDocument(empty, std::nullopt).data());
        return path;
    }

    // Renames the card of `from` through its context menu and the real prompt, as a person does.
    void renameCard(const QString &from, const QString &to)
    {
        auto *grid = delegate->welcomeWindow()->findChild<ProjectGrid *>();
        ASSERT_TRUE(grid);
        int row = -1;
        ASSERT_TRUE(desktop::waitUntil(
            [&] {
                for (int i = 0; i < grid->projects().rowCount(); ++i) {
                    if (grid->projects().index(i).data().toString() == from)
                        row = i;
                }
                return row >= 0;
            },
            10000));
        desktop::click(
            grid->viewport()->mapToGlobal(
                ProjectCardDelegate::cardRect(grid->visualRect(grid->projects().index(row))).center()),
            3);
        QMenu *menu = nullptr;
        ASSERT_TRUE(desktop::waitUntil(
            [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; },
            5000));
        QAction *rename = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text() == QStringLiteral("Rename…"))
                rename = action;
        }
        ASSERT_TRUE(rename);
        desktop::click(menu->mapToGlobal(menu->actionGeometry(rename).center()));
        ASSERT_TRUE(waitForDialog<kit::PromptBox>()) << "No rename prompt";
        desktop::press(QStringLiteral("ctrl+a"));
        desktop::type(to);
        desktop::press(QStringLiteral("Return"));
    }

    // The Open Recent menu of the welcome window, as it stands once opened.
    QMenu *openRecent()
    {
        for (QAction *entry : delegate->welcomeWindow()->findChild<QMenuBar *>()->actions()) {
            for (QAction *item : entry->menu() ? entry->menu()->actions() : QList<QAction *>()) {
                if (item->menu() && item->text() == QStringLiteral("Open Recent")) {
                    item->menu()->popup(delegate->welcomeWindow()->geometry().center());
                    desktop::waitUntil([&] { return item->menu()->isVisible(); }, 5000);
                    return item->menu();
                }
            }
        }
        return nullptr;
    }

    static QStringList entries(const QMenu &menu)
    {
        QStringList titles;
        for (const QAction *action : menu.actions()) {
            if (!action->isSeparator() && action->text() != QStringLiteral("Clear Menu"))
                titles.append(action->text());
        }
        return titles;
    }

    static void noteRecent(const QList<QString> &paths)
    {
        RecentDocuments::clear();
        for (auto path = paths.rbegin(); path != paths.rend(); ++path)
            RecentDocuments::note(QUrl::fromLocalFile(*path));
    }

    QTemporaryDir folder;
};

TEST_F(ShownWindows, whatTheWelcomeWindowOpensOrFillsComesUpInTheProjectWindow)
{
    const QString trip = document(QStringLiteral("Saved"), QStringLiteral("Trip"));
    noteRecent({trip});
    struct Row
    {
        const char *name;
        std::function<void()> act;
        QString title;
        bool panelOverProject;
    };
    const Row rows[] = {
        {"Open… of a .vsl",
         [&] {
             desktop::press(QStringLiteral("ctrl+o"));
             ASSERT_TRUE(waitForDialog<QFileDialog>()) << "No open panel";
             desktop::type(trip);
             desktop::press(QStringLiteral("Return"));
         },
         QStringLiteral("Trip"), false},
        {"New Video…", [] { desktop::press(QStringLiteral("ctrl+n")); }, QStringLiteral("Untitled"), false},
        {"Open Recent",
         [&] {
             QMenu *recent = openRecent();
             ASSERT_TRUE(recent && !recent->actions().isEmpty());
             recent->actions().first()->trigger();
             recent->close();
         },
         QStringLiteral("Trip"), false},
        {"Import Media…", [] { desktop::press(QStringLiteral("ctrl+i")); }, QStringLiteral("Trip"), true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        welcomeAlone();
        row.act();
        ASSERT_TRUE(desktop::waitUntil([&] { return projectShows(); }, 10000)) << "Nothing came up";
        EXPECT_TRUE(desktop::waitUntil(
            [&] { return delegate->projectWindow()->windowTitle().startsWith(row.title); }, 10000))
            << qPrintable(delegate->projectWindow()->windowTitle());
        EXPECT_FALSE(delegate->welcomeWindow()->isVisible());
        if (row.panelOverProject) {
            QFileDialog *panel = waitForDialog<QFileDialog>();
            ASSERT_TRUE(panel) << "No import panel";
            EXPECT_EQ(panel->parentWidget()->window(), delegate->projectWindow());
            desktop::screenshot(QStringLiteral("shown-import-from-welcome"));
            const QPointer<QFileDialog> held(panel);
            desktop::press(QStringLiteral("Escape"));
            // The panel goes once its question has been answered.
            EXPECT_TRUE(desktop::waitUntil([&] { return held.isNull(); }, 10000));
        }
    }
}

TEST_F(ShownWindows, anErrorOfTheWelcomeWindowShowsOverIt)
{
    workspaceWith({QStringLiteral("Trip"), QStringLiteral("Beach")});
    renameCard(QStringLiteral("Beach"), QStringLiteral("Trip"));
    auto *alert = waitForDialog<QMessageBox>();
    ASSERT_TRUE(alert) << "No alert over the welcome window";
    EXPECT_EQ(alert->text(), QStringLiteral("There is already a project called Trip."));
    EXPECT_FALSE(projectShows());
    expectOverWindow(*alert, *delegate->welcomeWindow());
    desktop::screenshot(QStringLiteral("shown-welcome-error"));
    desktop::press(QStringLiteral("Return"));
    EXPECT_TRUE(desktop::waitUntil([&] { return !alertState(state()).errorMessage(); }, 10000));
}

TEST_F(ShownWindows, theWindowThatOpenedADialogTakesTheKeyboardBackWhenItCloses)
{
    QWidget &window = projectWindow();
    desktop::focus(windowID(window));
    struct Row
    {
        const char *name;
        std::function<void()> open;
        QString closeKey;
    };
    const Row rows[] = {
        {"panel", [] { desktop::press(QStringLiteral("ctrl+i")); }, QStringLiteral("Escape")},
        {"alert", [&] { showRefusal(state(), Error {QStringLiteral("Disk full.")}); },
         QStringLiteral("Return")},
        {"save panel", [] { desktop::press(QStringLiteral("ctrl+shift+s")); }, QStringLiteral("Escape")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.open();
        ASSERT_TRUE(waitForDialog<QDialog>());
        desktop::press(row.closeKey);
        ASSERT_TRUE(desktop::waitUntil([] { return QApplication::activeModalWidget() == nullptr; }, 10000));
        EXPECT_TRUE(desktop::waitUntil([&] { return desktop::focusedWindow() == windowID(window); }, 10000))
            << "The keyboard is on " << qPrintable(desktop::focusedWindow());
        // A shortcut works at once, without a click.
        desktop::press(QStringLiteral("ctrl+i"));
        const QPointer<QFileDialog> panel = waitForDialog<QFileDialog>();
        ASSERT_TRUE(panel) << "Ctrl+I did nothing";
        desktop::press(QStringLiteral("Escape"));
        ASSERT_TRUE(desktop::waitUntil([&] { return panel.isNull(); }, 10000));
        ASSERT_TRUE(desktop::waitUntil([&] { return desktop::focusedWindow() == windowID(window); }, 10000));
    }
}

TEST_F(ShownWindows, openRecentListsTheVideosAsTheyNowAre)
{
    workspaceWith({QStringLiteral("Trip"), QStringLiteral("Beach")});
    const QString workspaceTrip = folder.filePath(QStringLiteral("Walk/projects/Trip/project.json"));
    const QString beach = folder.filePath(QStringLiteral("Walk/projects/Beach/project.json"));
    const QString savedTrip = document(QStringLiteral("Saved"), QStringLiteral("Trip"));
    const QString gone = document(QStringLiteral("Saved"), QStringLiteral("Gone"));
    noteRecent({workspaceTrip, savedTrip, beach, gone});
    sessionHistory(state()).recentProjects.set(RecentDocuments::urls());
    ASSERT_TRUE(QFile::remove(gone));

    // Twins show their folder; a file gone from the disk leaves the list.
    QMenu *recent = openRecent();
    ASSERT_TRUE(recent);
    EXPECT_EQ(entries(*recent),
              QStringList({QStringLiteral("Trip — ") + shortened(folder.filePath(QStringLiteral("Walk"))),
                           QStringLiteral("Trip — ") + shortened(folder.filePath(QStringLiteral("Saved"))),
                           QStringLiteral("Beach")}));
    recent->close();

    // A renamed video's entry follows it, and its twin then needs no folder.
    renameCard(QStringLiteral("Trip"), QStringLiteral("Holiday"));
    ASSERT_TRUE(desktop::waitUntil(
        [&] { return QFileInfo::exists(folder.filePath(QStringLiteral("Walk/projects/Holiday"))); }, 10000))
        << "The card was not renamed";
    recent = openRecent();
    ASSERT_TRUE(recent);
    EXPECT_EQ(entries(*recent),
              QStringList({QStringLiteral("Holiday"), QStringLiteral("Trip"), QStringLiteral("Beach")}));

    // A video gone once the menu shows is named by its own name, over the welcome window.
    ASSERT_TRUE(QDir(folder.filePath(QStringLiteral("Walk/projects/Holiday"))).removeRecursively());
    recent->actions().value(0)->trigger();
    recent->close();
    auto *alert = waitForDialog<QMessageBox>();
    ASSERT_TRUE(alert) << "No alert over the welcome window";
    EXPECT_EQ(alert->text(), QStringLiteral("Could not open Holiday: No such file or directory."));
    expectOverWindow(*alert, *delegate->welcomeWindow());
    desktop::screenshot(QStringLiteral("shown-recent-gone"));
    desktop::press(QStringLiteral("Return"));
    EXPECT_TRUE(desktop::waitUntil([&] { return !alertState(state()).errorMessage(); }, 10000));
}

// A file the import refuses: the alert's heading names the file, the importer's sentence says
// what is wrong with it, and the media library's own words, when it has any, come last.
TEST_F(ShownWindows, anImportTheMediaLibraryRefusesIsNamedAboveTheLibrarysWords)
{
    QWidget &window = projectWindow();
    desktop::focus(windowID(window));
    const QString empty = folder.filePath(QStringLiteral("Harbour.mp4"));
    const QString words = folder.filePath(QStringLiteral("Notes.mov"));
    fixtures::writeAll(empty, {});
    fixtures::writeAll(words, "Shot list: the harbour at dawn.\n");
    const QString captions = fixtures::mediaCopy(QStringLiteral("no-tracks.mp4"),
                                                 folder.filePath(QStringLiteral("Captions.mp4")));
    const QString libraryWords = QStringLiteral("\n\nInvalid data found when processing input.");
    struct Row
    {
        QString file;
        QString heading;
        QString body;
    };
    const Row rows[] = {
        {empty, QStringLiteral("Could not import Harbour.mp4"),
         QStringLiteral("Harbour.mp4 is not a supported video, image, or audio file.") + libraryWords},
        {words, QStringLiteral("Could not import Notes.mov"),
         QStringLiteral("Notes.mov is not a supported video, image, or audio file.") + libraryWords},
        {captions, QStringLiteral("Could not import Captions.mp4"),
         QStringLiteral("Captions.mp4 has no playable tracks.")},
        {folder.filePath(QStringLiteral("Gone.mp4")), QStringLiteral("Could not import Gone.mp4"),
         QStringLiteral("Could not open Gone.mp4: No such file or directory.")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.file.toStdString());
        importFiles(state(), {QUrl::fromLocalFile(row.file)});
        auto *alert = waitForDialog<QMessageBox>();
        ASSERT_TRUE(alert) << "No alert for a file the import refused";
        EXPECT_EQ(alert->text(), row.heading);
        EXPECT_EQ(alert->informativeText(), row.body);
        expectOverWindow(*alert, window);
        desktop::screenshot(QStringLiteral("shown-import-refused-") + QFileInfo(row.file).completeBaseName());
        desktop::press(QStringLiteral("Return"));
        ASSERT_TRUE(desktop::waitUntil([&] { return !alertState(state()).errorMessage(); }, 10000));
    }
}

// The New Workspace sheet's folder panel opens where the sheet proposes to make the workspace: in
// that folder once it is there, else in the nearest folder above it with the rest typed as the
// name, so Choose (Return) keeps the proposal; a folder chosen there is where the panel opens next.
// Once the panel closes the sheet has the keyboard again, and Return is its Create Workspace.
TEST_F(ShownWindows, theNewWorkspaceFolderPanelOpensWhereTheSheetProposes)
{
    const QString home = QDir::homePath();
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    const QString proposed = QDir(videos).filePath(QStringLiteral("Vistrel"));
    const QString chosen = folder.filePath(QStringLiteral("Chosen"));
    QDir().mkpath(chosen);
    QDir(videos).removeRecursively();
    struct Row
    {
        const char *name;
        std::function<void()> arrange;
        // What the panel shows and has typed as it opens; where it then goes, if anywhere.
        QString shown, typed, choice;
        QString parentAfter;
    };
    const Row rows[] = {
        {"no Videos folder yet", [] {}, home, QStringLiteral("Videos/Vistrel"), {}, proposed},
        {"a Videos folder", [&] { QDir().mkpath(videos); }, videos, QStringLiteral("Vistrel"), {}, proposed},
        {"the proposed folder made", [&] { QDir().mkpath(proposed); }, proposed, {}, {}, proposed},
        {"another folder chosen", [] {}, proposed, {}, chosen, chosen},
        {"the chosen folder", [] {}, chosen, {}, {}, chosen},
    };
    welcomeAlone();
    workspaceState(state()).newWorkspaceSheet.set(true);
    NewWorkspaceSheet *sheet = waitForDialog<NewWorkspaceSheet>();
    ASSERT_TRUE(sheet) << "No New Workspace sheet";
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange();
        desktop::click(sheet->changeButton()->mapToGlobal(sheet->changeButton()->rect().center()));
        const QPointer<QFileDialog> panel = waitForDialog<QFileDialog>();
        ASSERT_TRUE(panel) << "Change… showed no panel";
        EXPECT_EQ(panel->directory().absolutePath(), row.shown);
        auto *name = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), row.typed);
        const QPushButton *choose = nullptr;
        for (const QPushButton *button : panel->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("Choose"))
                choose = button;
        EXPECT_TRUE(choose && choose->isEnabled()) << "Choose is greyed";
        EXPECT_TRUE(panel->sidebarUrls().contains(QUrl::fromLocalFile(home)));
        EXPECT_EQ(panel->sidebarUrls().contains(QUrl::fromLocalFile(videos)), QFileInfo(videos).isDir());
        desktop::screenshot(QStringLiteral("shown-workspace-folder-panel-") + QString::number(&row - rows));
        // Going to another folder, as a double click on it does.
        if (!row.choice.isEmpty())
            panel->setDirectory(row.choice);
        desktop::press(QStringLiteral("Return"));
        ASSERT_TRUE(desktop::waitUntil([&] { return panel.isNull() || !panel->isVisible(); }, 10000));
        // The choice reaches the sheet once the panel's question has been answered.
        EXPECT_TRUE(
            desktop::waitUntil([&] { return sheet->parentFolder().toLocalFile() == row.parentAfter; }, 10000))
            << qPrintable(sheet->parentFolder().toLocalFile());
        EXPECT_TRUE(desktop::waitUntil([&] { return desktop::focusedWindow() == windowID(*sheet); }, 10000))
            << "The keyboard is on " << qPrintable(desktop::focusedWindow()) << ", not on the sheet";
    }
    // The keyboard is the sheet's: Return makes the workspace in the chosen folder.
    desktop::press(QStringLiteral("Return"));
    EXPECT_TRUE(desktop::waitUntil(
        [&] {
            return workspaceState(state()).workspaceURL()
                == QUrl::fromLocalFile(QDir(chosen).filePath(QStringLiteral("My Videos")));
        },
        10000));
}

// A panel's places are the ones a person expects: home, Videos, the open workspace, then the
// folders chosen last.
TEST_F(ShownWindows, aPanelListsHomeVideosTheWorkspaceAndTheFoldersChosenLast)
{
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    QDir().mkpath(videos);
    workspaceWith({});
    const QString trip = document(QStringLiteral("Saved"), QStringLiteral("Trip"));
    const QList<QUrl> expected {QUrl::fromLocalFile(QDir::homePath()), QUrl::fromLocalFile(videos),
                                QUrl::fromLocalFile(folder.filePath(QStringLiteral("Walk")))};
    desktop::press(QStringLiteral("ctrl+o"));
    QPointer<QFileDialog> panel = waitForDialog<QFileDialog>();
    ASSERT_TRUE(panel) << "No open panel";
    EXPECT_EQ(panel->sidebarUrls(), expected);
    desktop::screenshot(QStringLiteral("shown-panel-places"));
    desktop::type(trip);
    desktop::press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop::waitUntil([&] { return projectShows(); }, 10000)) << "The video did not open";

    desktop::focus(windowID(*delegate->projectWindow()));
    desktop::press(QStringLiteral("ctrl+i"));
    panel = waitForDialog<QFileDialog>();
    ASSERT_TRUE(panel) << "No import panel";
    EXPECT_EQ(panel->sidebarUrls(),
              expected + QList<QUrl> {QUrl::fromLocalFile(QFileInfo(trip).absolutePath())});
    desktop::press(QStringLiteral("Escape"));
    EXPECT_TRUE(desktop::waitUntil([&] { return panel.isNull(); }, 10000));
}

class RecoveryAtLaunch : public ShownWindows
{
protected:
    void beforeLaunching(AppState &editor) override { sessionHistory(editor).recoveryPending.set(true); }
};

TEST_F(RecoveryAtLaunch, theRecoveryQuestionStandsAboveTheProjectWindowInItsMiddle)
{
    auto *question = waitForDialog<QMessageBox>();
    ASSERT_TRUE(question) << "No recovery question";
    EXPECT_EQ(question->text(), QStringLiteral("Restore unsaved work?"));
    ASSERT_TRUE(projectShows());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(question));
    expectOverWindow(*question, *delegate->projectWindow());
    desktop::screenshot(QStringLiteral("shown-recovery-question"));
    // Brought forward again, the window keeps its question above it.
    delegate->showProjectWindow(0);
    expectOverWindow(*question, *delegate->projectWindow());
}

} // namespace
