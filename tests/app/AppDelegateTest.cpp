// The delegate on Qt's offscreen platform: the windows it opens at launch, the project window's
// retries, what it does with what the system opens, and the quit question. The editor state is a
// real one; questions are answered from a script.
#include "app/widgets/AppDelegate.h"
#include "app/LaunchRules.h"
#include "app/Session.h"
#include "app/widgets/window/KeptWindow.h"
#include "app/widgets/window/ProjectWindow.h"
#include "editor/commands/SettingsOpener.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/AppState.h"
#include "editor/state/SessionHistory.h"
#include "editor/state/StateShell.h"
#include "fixtures/Await.h"
#include "fixtures/Builders.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "subtitles/widgets/SubtitleSettingsView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives a real AppDelegate over a real editor state and checks which windows show, what becomes
// of the project and which questions were asked. The fixture builds the state's session, hands the
// state a scripted dialog service and then makes the delegate on that state. A test scripts its
// answer before the step that raises the question, because nobody is there to click. Windows,
// retries and loads finish in the event loop, so the tests wait on a condition or process events
// before they judge. Member order matters: `state` refers into `session`, and the delegate,
// declared last, is destroyed before both.
class DelegateTest : public testing::Test
{
protected:
    DelegateTest()
    {
        auto scripted = std::make_unique<ScriptedDialogService>();
        // The plain pointer is taken before the move, which leaves `scripted` empty. It owns
        // nothing and lets tests script answers and read `asked()` on the service the state now
        // holds.
        dialogs = scripted.get();
        state.setDialogService(std::move(scripted));
        delegate = std::make_unique<AppDelegate>(state, nullptr);
    }

    void launch(const LaunchEnvironment &environment = {})
    {
        // Only the environment varies between tests; the other two values of the launch stay
        // empty, so a window that opens comes from a switch or from the state itself.
        delegate->finishLaunching({environment, {}, {}});
    }

    bool projectWindowShows()
    {
        // Runs the event loop for up to 5 s, since the window may appear only after some retries.
        // The pointer is tested first because there is no project window until one has opened. On
        // a timeout this gives false, and the caller decides whether the test can go on.
        return QTest::qWaitFor(
            [&] { return delegate->projectWindow() && delegate->projectWindow()->isVisible(); }, 5000);
    }

    // A document on disk holding one track of this name.
    QUrl document(const QString &fileName, const QString &trackName)
    {
        // A second session writes the file, so the state under test keeps its project, its URL and
        // its unsaved mark. Tests can therefore call this before or after makeDirty().
        Session writerSession;
        AppState &writer = writerSession.state();
        writer.commitEdit(make::project({make::track(TrackKind::video, trackName)}), QStringLiteral("Setup"),
                          std::nullopt, false);
        const QUrl url = QUrl::fromLocalFile(folder.filePath(fileName));
        EXPECT_TRUE(write(writer, url));
        return url;
    }

    void makeDirty()
    {
        state.commitEdit(make::project({make::track(TrackKind::audio, QStringLiteral("Unsaved"))}),
                         QStringLiteral("Edit"), std::nullopt, false);
        // A failed ASSERT leaves this helper only, not the test that called it, though the test is
        // still reported as failed.
        ASSERT_TRUE(state.isDirty());
    }

    QTemporaryDir folder;
    Session session;
    AppState &state = session.state();
    ScriptedDialogService *dialogs = nullptr;
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(DelegateTest, aPlainLaunchShowsOnlyTheWelcomeWindow)
{
    launch();
    // Gives a project window opened from the event loop the chance to appear, so that its absence
    // below means something.
    QCoreApplication::processEvents();
    KeptWindow *welcome = delegate->welcomeWindow();
    ASSERT_TRUE(welcome);
    EXPECT_TRUE(welcome->isVisible());
    EXPECT_EQ(welcome->windowTitle(), QStringLiteral("Vistrel"));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(welcome->minimumSize(), welcome->maximumSize());
    // The view keeps its whole size under the window's menu bar.
    const auto *view = welcome->findChild<QWidget *>(QStringLiteral("WelcomeView"));
    ASSERT_TRUE(view);
    // Lays the window out now instead of at the next layout event, so the size read next is the
    // final one.
    welcome->layout()->activate();
    EXPECT_EQ(view->size(), QSize(960, 640));
    EXPECT_FALSE(delegate->projectWindow());
    EXPECT_FALSE(delegate->cloneWindow());
    // The delegate has made itself the shell that code holding just the state can reach;
    // openSettings() in the last test depends on this.
    EXPECT_EQ(applicationShell(state), delegate.get());
    EXPECT_EQ(delegate->state(), &state);
}

// DelegateTest is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class ProjectWindowSwitch
    : public DelegateTest
    , public testing::WithParamInterface<QString>
{
};

// Presence alone counts: every switch is set to the empty value.
TEST_P(ProjectWindowSwitch, opensTheProjectWindowAfterTheWelcomeWindow)
{
    launch({{GetParam(), QString()}});
    ASSERT_TRUE(projectWindowShows());
    EXPECT_EQ(delegate->projectWindow()->windowTitle(), QStringLiteral("Untitled"));
    EXPECT_EQ(delegate->projectWindow()->size(), QSize(1200, 820));
    EXPECT_TRUE(delegate->projectWindow()->findChild<QWidget *>(QStringLiteral("ContentView")));
    EXPECT_FALSE(delegate->welcomeWindow()->isVisible());
}

// The names come from the launch rules themselves, so a switch added to that list is tested here
// without a change to this file.
INSTANTIATE_TEST_SUITE_P(Switches, ProjectWindowSwitch,
                         testing::ValuesIn(LaunchRules::projectWindowSwitches()));

TEST_F(DelegateTest, aRecoveryCopyOpensTheProjectWindow)
{
    // Set before the launch, which is when it is looked at. No switch is given, so the pending
    // recovery alone has to bring up the project window.
    sessionHistory(state).recoveryPending.set(true);
    launch();
    EXPECT_TRUE(projectWindowShows());
}

TEST_F(DelegateTest, otherSwitchesOpenTheirWindowsOnly)
{
    // Two switches at once, neither of which asks for the project window: the clone window opens
    // and the project window must stay away.
    launch({{QStringLiteral("VISTREL_DEBUG_CLONE"), QString()},
            {QStringLiteral("VISTREL_DEBUG_TEXT_X"), QString()}});
    QCoreApplication::processEvents();
    ASSERT_TRUE(delegate->cloneWindow());
    EXPECT_EQ(delegate->cloneWindow()->windowTitle(), QStringLiteral("Clone Reel"));
    EXPECT_EQ(delegate->cloneWindow()->size(), QSize(440, 420));
    EXPECT_TRUE(delegate->cloneWindow()->findChild<QWidget *>(QStringLiteral("CloneReelView")));
    EXPECT_FALSE(delegate->projectWindow());
}

// A new video without a workspace is a new untitled project, after the unsaved-changes question.
TEST_F(DelegateTest, theNewVideoSwitchStartsANewProjectAfterTheQuestion)
{
    makeDirty();
    dialogs->answerAlert(QString::fromUtf8("Don’t Save"));
    launch({{QStringLiteral("VISTREL_DEBUG_NEW_VIDEO"), QString()}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isDirty(); }, 5000));
    // One question for the whole launch: the switch must not ask a second time on its way to the
    // new project.
    EXPECT_EQ(dialogs->asked().size(), 1);
    // makeDirty() left a single audio track named "Unsaved", so the count and the first name
    // together show that the default tracks have replaced it.
    EXPECT_EQ(state.project().tracks.size(), Project::defaultTracks().size());
    EXPECT_EQ(state.project().tracks.value(0).name, Project::defaultTracks().value(0).name);
}

TEST_F(DelegateTest, aMalformedCloneCancelValueDoesNothingAtAll)
{
    // The value has three parts split by bars, as in the next test, but "soon" stands where a
    // number is needed. The whole value is then dropped: not even the clone window opens for the
    // link that comes first.
    launch({{QStringLiteral("VISTREL_DEBUG_CLONE_CANCEL"), QStringLiteral("https://x.y/r|soon|/tmp/r.txt")}});
    QCoreApplication::processEvents();
    EXPECT_FALSE(delegate->cloneWindow());
}

// Without a workspace the clone fails before the cancel, which then empties the cloner.
TEST_F(DelegateTest, theCloneCancelCheckReportsTheClonerAroundTheCancel)
{
    const QString report = folder.filePath(QStringLiteral("report.txt"));
    launch({{QStringLiteral("VISTREL_DEBUG_CLONE_CANCEL"), QStringLiteral("https://x.y/r|0|") + report}});
    ASSERT_TRUE(delegate->cloneWindow());
    // The report is written only after the check's own wait of about 2.5 s, so 10 s leaves room
    // for a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(report); }, 10000));
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Splitting at line ends gives five parts: three states of the cloner, the elapsed time, and a
    // last part that is counted but not compared.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.at(0), QStringLiteral("before: stage=downloading running=false"));
    EXPECT_EQ(lines.at(1), QStringLiteral("at once: stage=idle running=false error=nil"));
    EXPECT_EQ(lines.at(2), QStringLiteral("2.5 s later: stage=idle running=false error=nil log=[]"));
    // About the check's own wait; a loaded machine may add to it.
    const QStringList elapsed = lines.at(3).split(QLatin1Char(' '));
    ASSERT_EQ(elapsed.size(), 3) << lines.at(3).toStdString();
    EXPECT_EQ(elapsed.at(0), QStringLiteral("elapsed"));
    // The lower limit sits half a second under the nominal 2.5 s, and there is no upper limit.
    EXPECT_GE(elapsed.at(1).toDouble(), 2.0) << lines.at(3).toStdString();
    EXPECT_EQ(elapsed.at(2), QStringLiteral("s"));
}

// A request made before the welcome view has appeared waits through the retries for its opener.
TEST_F(DelegateTest, aProjectWindowRequestWaitsForTheOpener)
{
    delegate->showProjectWindow(0);
    QCoreApplication::processEvents();
    // The request has neither opened a window nor been lost: with no welcome view yet it is still
    // waiting, and showWelcome() below lets it finish without a second request.
    EXPECT_FALSE(delegate->projectWindow());
    delegate->showWelcome();
    ASSERT_TRUE(projectWindowShows());
    EXPECT_FALSE(delegate->welcomeWindow()->isVisible());
}

TEST_F(DelegateTest, aRetryStillWaitingWhenTheDelegateGoesDoesNothing)
{
    delegate->showProjectWindow(0);
    // Destroys the delegate while its retry is still queued. The pass through the event loop that
    // follows gives the retry its chance to run, and it must not touch the delegate that is gone.
    delegate.reset();
    QTest::qWait(0);
    EXPECT_FALSE(applicationShell(state));
}

TEST_F(DelegateTest, closingTheProjectWindowShowsTheWelcomeWindowAndTheSameWindowComesBack)
{
    launch({{QStringLiteral("VISTREL_AUTOLOAD"), QString()}});
    ASSERT_TRUE(projectWindowShows());
    // Kept to compare by address later: closing hides the window and does not destroy it, so the
    // pointer stays good and the next request must show this same object.
    ProjectWindow *first = delegate->projectWindow();
    first->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first->isVisible(); }, 60000));
    EXPECT_TRUE(delegate->welcomeWindow()->isVisible());
    delegate->showProjectWindow(0);
    // No wait is needed this time. The opener is already there, so the window is back by the time
    // the call returns.
    EXPECT_EQ(delegate->projectWindow(), first);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(DelegateTest, closingACleanProjectResetsItWithoutAQuestion)
{
    launch({{QStringLiteral("VISTREL_AUTOLOAD"), QString()}});
    ASSERT_TRUE(projectWindowShows());
    // Opening a file leaves the project clean but with a URL and a title of its own, so the reset
    // to "Untitled" can be seen after the close.
    ASSERT_TRUE(
        fixtures::await(openDocument(state, document(QStringLiteral("Trip.vsl"), QStringLiteral("Kept")))));
    ProjectWindow *window = delegate->projectWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Trip"));
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 60000));
    EXPECT_TRUE(dialogs->asked().isEmpty());
    EXPECT_FALSE(state.projectURL());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled"));
    EXPECT_TRUE(delegate->welcomeWindow()->isVisible());
}

// Held past the keyboard's repeat delay, Ctrl+W goes on as repeats to whatever window the project
// window's close brought forward: the welcome window, whose close quits the editor. Qt marks a repeat
// only when it sees the repeat's press queued behind its release; otherwise the press comes unmarked,
// at the release's time.
TEST_F(DelegateTest, aHeldCloseKeyClosesOneWindowOnly)
{
    // Each row carries just one of the two signs of a repeat. In the first, the events are marked
    // but the release is at 0 and the press at 1500, so the times do not match. In the second,
    // nothing is marked but both are at 1500. Either sign alone must be enough.
    const struct
    {
        const char *name;
        bool marked;
        ulong releasedAt;
    } repeats[] = {{"marked by Qt", true, 0}, {"at its release's time", false, 1500}};
    launch({{QStringLiteral("VISTREL_AUTOLOAD"), QString()}});
    for (const auto &repeat : repeats) {
        SCOPED_TRACE(repeat.name);
        // The launch happens once; for the second row this brings back the project window that the
        // first row closed.
        delegate->showProjectWindow(0);
        ASSERT_TRUE(projectWindowShows());
        ProjectWindow *window = delegate->projectWindow();
        const auto pressCtrlW = [](QWidget &target, ulong at, bool marked) {
            // A shortcut goes to the active window, so the target must be active before the key is
            // sent. A failed ASSERT in here leaves the lambda, not the test.
            target.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&target, 60000));
            // Offers the key to the shortcuts as a real key press would; a key event sent straight
            // to the widget would not trigger them.
            qt_sendShortcutOverrideEvent(&target, at, Qt::Key_W, Qt::ControlModifier, QStringLiteral("w"),
                                         marked);
        };
        // The genuine press, unmarked and with no release before it, so it must close the project
        // window.
        pressCtrlW(*window, 1000, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 60000));
        KeptWindow *welcome = delegate->welcomeWindow();
        ASSERT_TRUE(welcome->isVisible());
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_W, Qt::ControlModifier, QStringLiteral("w"),
                          repeat.marked);
        // A key event built by hand has the time 0, so the release's time has to be set for the
        // second row to match its press.
        release.setTimestamp(repeat.releasedAt);
        QCoreApplication::sendEvent(welcome, &release);
        pressCtrlW(*welcome, 1500, repeat.marked);
        // Lets a close that was wrongly started take effect before the window is checked.
        QCoreApplication::processEvents();
        EXPECT_TRUE(welcome->isVisible());
    }
}

TEST_F(DelegateTest, cancellingTheQuestionOnCloseLeavesWindowProjectAndTitle)
{
    launch({{QStringLiteral("VISTREL_AUTOLOAD"), QString()}});
    ASSERT_TRUE(projectWindowShows());
    ASSERT_TRUE(
        fixtures::await(openDocument(state, document(QStringLiteral("Trip.vsl"), QStringLiteral("Kept")))));
    makeDirty();
    // A copy from before the close, so the comparison below covers the whole project and not just
    // its unsaved mark.
    const Project edited = state.project();
    ProjectWindow *window = delegate->projectWindow();
    dialogs->answerAlert(QStringLiteral("Cancel"));
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs->asked().size() == 1; }, 60000));
    // The question has been asked by now, but its answer may still be on its way; this lets a
    // wrong close or reset happen before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(state.project(), edited);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Trip — Edited"));
    EXPECT_FALSE(delegate->welcomeWindow()->isVisible());
}

TEST_F(DelegateTest, reopeningShowsTheWelcomeWindowOnlyWhenNothingShows)
{
    launch({{QStringLiteral("VISTREL_AUTOLOAD"), QString()}});
    ASSERT_TRUE(projectWindowShows());
    delegate->reopen();
    EXPECT_FALSE(delegate->welcomeWindow()->isVisible());
    // Hidden and not closed, because closing would bring up the welcome window by itself and
    // reopen() would have nothing left to show.
    delegate->projectWindow()->hide();
    delegate->reopen();
    EXPECT_TRUE(delegate->welcomeWindow()->isVisible());
}

// Of two documents only the first opens; the project window comes up once it is open.
TEST_F(DelegateTest, theFirstOfTwoDocumentsOpens)
{
    launch();
    const QUrl first = document(QStringLiteral("first.vsl"), QStringLiteral("First"));
    const QUrl second = document(QStringLiteral("second.vsl"), QStringLiteral("Second"));
    QCoro::waitFor(delegate->open({first, second}));
    // Waits for the URL as well, so the test does not depend on whether the load is over when
    // open() returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.projectURL() == first; }, 10000));
    EXPECT_EQ(state.project().tracks.value(0).name, QStringLiteral("First"));
    EXPECT_TRUE(projectWindowShows());
    EXPECT_EQ(delegate->projectWindow()->windowTitle(), QStringLiteral("first"));
}

// A link, even one of our own scheme, is never a document: no question, no save, no open.
TEST_F(DelegateTest, aLinkNeverReachesTheDocumentPath)
{
    launch();
    makeDirty();
    const Project before = state.project();
    // Two links of the editor's own scheme and one web link whose path ends like a document's: the
    // file ending alone must not make a link a document. The project is dirty, so an attempt to
    // open one would show up as a question.
    for (const char *link : {"vistrel://x", "vistrel://connect?code=1", "https://example.invalid/a.vsl"})
        QCoro::waitFor(delegate->open({QUrl(QString::fromLatin1(link))}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs->asked().isEmpty());
    EXPECT_EQ(state.project(), before);
    EXPECT_TRUE(state.isDirty());
    EXPECT_FALSE(delegate->projectWindow());
}

TEST_F(DelegateTest, unsavedChangesAreAskedAboutAndCancelKeepsTheProject)
{
    launch();
    const QUrl url = document(QStringLiteral("other.vsl"), QStringLiteral("Other"));
    makeDirty();
    const Project before = state.project();
    dialogs->answerAlert(QStringLiteral("Cancel"));
    QCoro::waitFor(delegate->open({url}));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->asked().size(), 1);
    EXPECT_EQ(state.project(), before);
    EXPECT_EQ(state.projectURL(), std::nullopt);

    // Cancel left the project dirty, so opening the same file asks again, and this time the answer
    // lets it through.
    dialogs->answerAlert(QString::fromUtf8("Don’t Save"));
    QCoro::waitFor(delegate->open({url}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.projectURL() == url; }, 10000));
}

TEST_F(DelegateTest, aMissingDocumentSaysWhyAndKeepsTheProject)
{
    launch();
    // The project is clean, so no question stands in the way and the failed read itself has to set
    // the error message.
    QCoro::waitFor(delegate->open({QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone.vsl")))}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.errorMessage().has_value(); }, 10000));
    EXPECT_EQ(state.projectURL(), std::nullopt);
}

TEST_F(DelegateTest, cancelInTheQuitQuestionKeepsTheEditorRunning)
{
    launch();
    makeDirty();
    dialogs->answerAlert(QStringLiteral("Cancel"));
    // quit() answers only once the question is settled; false means that the editor stays.
    EXPECT_FALSE(fixtures::await(delegate->quit()));
    EXPECT_EQ(dialogs->asked().size(), 1);
}

// Closing the welcome window with nothing else shown is Quit, and Cancel brings the window back.
TEST_F(DelegateTest, closingTheLastWindowAsksToQuit)
{
    launch();
    makeDirty();
    dialogs->answerAlert(QStringLiteral("Cancel"));
    delegate->welcomeWindow()->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate->welcomeWindow()->isVisible(); }, 5000));
    // The window being visible would not tell a refused close from a cancelled quit; the one
    // question shows that the close went through Quit.
    EXPECT_EQ(dialogs->asked().size(), 1);
}

TEST_F(DelegateTest, settingsComeInAKeptWindowOfTheirOwn)
{
    delegate->showSettings();
    KeptWindow *settings = delegate->settingsWindow();
    ASSERT_TRUE(settings);
    const auto *view = settings->findChild<SubtitleSettingsView *>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->findChild<QWidget *>(QStringLiteral("AccountSettingsView")));
    EXPECT_EQ(view->size(), QSize(1200, 780));
    EXPECT_EQ(settings->size(), QSize(1200, 780));
    settings->close();
    // Goes through the state and its shell rather than the delegate, as the editor's own commands
    // do. The window closed above must come back as the same object, now on the tab asked for.
    openSettings(state, SettingsTab::keywords);
    EXPECT_EQ(delegate->settingsWindow(), settings);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(view->shownTab(), SettingsTab::keywords);
}

} // namespace
