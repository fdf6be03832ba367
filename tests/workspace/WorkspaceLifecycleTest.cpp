// Making, closing and opening workspaces: the folder a name gives, adopting what is already there,
// the about text and the starter CLAUDE.md, closing around a failed save, the questions and panels
// of opening, finding a moved workspace, and where problems are shown.
#include "OpenWorkspaceProject.h"
#include "app/Session.h"
#include "fixtures/RecordingShell.h"
#include "fixtures/SuiteMain.h"
#include "media/StyleStores.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/preferences/AppDefaults.h"
#include "platform/preferences/RecentWorkspaces.h"
#include "styles/StyleStore.h"
#include "subtitles/TranscriptCache.h"
#include "workspace/assistant/StarterInstructions.h"
#include "workspace/folder/RememberedWorkspace.h"
#include "workspace/state/WorkspaceCreation.h"
#include "workspace/state/WorkspaceOpening.h"
#include "workspace/state/WorkspaceState.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

using fixtures::readAll;
using fixtures::writeAll;

// Takes workspaces through their whole life on real temporary folders and checks that the editor
// state, the marker on disk and the remembered paths agree. The remembered paths sit in
// application defaults that outlast a single test, so both fixtures clear them before doing
// anything else. Answers to panels and alerts are queued in a scripted dialog service before the
// action that asks, and coroutine actions are run to their end with QCoro::waitFor. The last two
// tests work as a pair: one starts this program again as a child process, and the other runs only
// inside that child.
void forgetWorkspaces()
{
    // The library keys matter too: library.path is still read when workspace.path is absent, so a
    // leftover value would come back as the remembered workspace.
    for (const char *key : {"workspace.path", "library.path", "workspace.recent", "library.recent"}) {
        AppDefaults::store().remove(QString::fromLatin1(key));
        AppDefaults::standard().remove(QString::fromLatin1(key));
    }
}

// An editor state without a workspace, its questions scripted, and a parent folder for new ones.
struct WorkspaceLifecycleTest : testing::Test
{
    QTemporaryDir parent;
    Session session;
    AppState &state = session.state();
    // Not owned: SetUp hands the service to the state, and this pointer is kept to queue answers
    // and read what was asked.
    ScriptedDialogService *dialogs = nullptr;

    void SetUp() override
    {
        forgetWorkspaces();
        auto scripted = std::make_unique<ScriptedDialogService>();
        // Taken before the move below, which leaves the unique_ptr null.
        dialogs = scripted.get();
        state.setDialogService(std::move(scripted));
    }
    // Runs before the members are destroyed, so the session and the temporary folder still exist
    // while the settings are detached.
    void TearDown() override { detachSettings(state); }

    QString path(const QString &name) const { return parent.filePath(name); }
    QUrl url(const QString &name) const { return QUrl::fromLocalFile(path(name)); }
    // Returns the problem text, or nullopt when the workspace was made. Success is therefore the
    // empty value, the reverse of a Result, and callers compare with std::nullopt.
    std::optional<QString> create(const QString &name, const QString &about = {},
                                  const QList<QUrl> &media = {})
    {
        return createWorkspace(state, name, QUrl::fromLocalFile(parent.path()), about, media);
    }
    // Reads the file anew on each call, so it shows what was really saved. The marker has to exist
    // and parse, because the result is dereferenced without a check.
    JSONValue marker(const QString &name) const
    {
        const QByteArray bytes = readAll(path(name) + QStringLiteral("/workspace.json"));
        return *JSONValue::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
    }
};

TEST_F(WorkspaceLifecycleTest, namesAreCleanedIntoTheFolderThatIsMadeAndAttached)
{
    // Outer white space goes, and slashes and colons become hyphens, so " a/b:c \n" gives "a-b-c".
    // Leading dots are dropped: ".hidden" becomes "hidden", and ".." has nothing left and falls
    // back to "Untitled", just as a blank name does.
    const struct
    {
        QString name;
        QString folder;
    } rows[] = {
        {QStringLiteral(" a/b:c \n"), QStringLiteral("a-b-c")},
        {QStringLiteral(" \n "), QStringLiteral("Untitled")},
        {QStringLiteral(".."), QStringLiteral("Untitled")},
        {QStringLiteral(".hidden"), QStringLiteral("hidden")},
        {QStringLiteral("Рецепты"), QStringLiteral("Рецепты")},
    };
    for (const auto &row : rows) {
        // The third row lands on the "Untitled" folder that the second one made. It succeeds
        // because that folder is already a workspace and is adopted.
        EXPECT_EQ(create(row.name), std::nullopt) << row.name.toStdString();
        EXPECT_EQ(workspaceState(state).workspaceURL(), url(row.folder)) << row.name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(path(row.folder) + QStringLiteral("/workspace.json")));
    }
    EXPECT_EQ(Workspace::url(), url(QStringLiteral("Рецепты")));
    EXPECT_EQ(workspaceState(state).recentWorkspaces().first(), url(QStringLiteral("Рецепты")));
    // Five rows leave four folders, since two share "Untitled". Sorting by name is case-sensitive
    // here, which puts the capital U before the small letters and the Cyrillic name last. Hidden
    // folders are listed too, so a stray ".hidden" would show up.
    EXPECT_EQ(QDir(parent.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({QStringLiteral("Untitled"), QStringLiteral("a-b-c"), QStringLiteral("hidden"),
                           QStringLiteral("Рецепты")}));
}

TEST_F(WorkspaceLifecycleTest, anExistingFolderIsUsedOnlyWhenItHoldsNothingVisible)
{
    // A hidden file does not count as content, so the folder is still free to use.
    writeAll(path(QStringLiteral("Quiet")) + QStringLiteral("/.DS_Store"), "hidden");
    EXPECT_EQ(create(QStringLiteral("Quiet")), std::nullopt);
    EXPECT_EQ(workspaceState(state).workspaceURL(), url(QStringLiteral("Quiet")));

    writeAll(path(QStringLiteral("Taxes")) + QStringLiteral("/2024.pdf"), "mine");
    // The message shows the cleaned name, without the spaces that were typed around it.
    EXPECT_EQ(
        create(QStringLiteral(" Taxes ")),
        QStringLiteral("A folder named “Taxes” is already there and isn't a workspace. Pick another name or "
                       "place."));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Taxes/workspace.json"))));
    // A refused name leaves the workspace that was open before attached.
    EXPECT_EQ(workspaceState(state).workspaceURL(), url(QStringLiteral("Quiet")));

    // A plain file holds the name, so the folder cannot be made. Only the start of the message is
    // compared, up to the path.
    writeAll(path(QStringLiteral("Plain")), "a file");
    const std::optional<QString> problem = create(QStringLiteral("Plain"));
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->startsWith(
        QStringLiteral("Could not create the folder %1").arg(path(QStringLiteral("Plain")))))
        << problem->toStdString();
    EXPECT_EQ(workspaceState(state).workspaceURL(), url(QStringLiteral("Quiet")));
}

TEST_F(WorkspaceLifecycleTest, anExistingWorkspaceIsAdoptedAndOnlyAnUntouchedStarterTakesTheAbout)
{
    const QList<QUrl> footage {url(QStringLiteral("Footage"))};
    // Both folders begin with the same marker and an unchanged starter file without an about line.
    // "Edited" then gets its own text, which makes that file the only difference between them.
    for (const QString &name : {QStringLiteral("Travel"), QStringLiteral("Edited")}) {
        writeAll(path(name) + QStringLiteral("/workspace.json"), "{\"custom\": 1, \"about\": \"old\"}");
        writeAll(path(name) + QStringLiteral("/CLAUDE.md"),
                 Workspace::starterClaude(name, std::nullopt).toUtf8());
    }
    writeAll(path(QStringLiteral("Edited/CLAUDE.md")), "# My own notes\n");

    // The about is stored trimmed. The Footage folder is never made on disk, yet its path still
    // goes into the marker.
    EXPECT_EQ(create(QStringLiteral("Travel"), QStringLiteral("  Trips on YouTube \n"), footage),
              std::nullopt);
    EXPECT_EQ(create(QStringLiteral("Edited"), QStringLiteral("Trips on YouTube")), std::nullopt);

    const JSONValue travel = marker(QStringLiteral("Travel"));
    // Adopting changes the marker key by key: "custom" survives while the old about is replaced.
    EXPECT_EQ(travel[QStringLiteral("custom")], JSONValue(1));
    EXPECT_EQ(travel[QStringLiteral("about")], JSONValue(QStringLiteral("Trips on YouTube")));
    // The canvas follows from the about text. Without a canvas key the marker would read as
    // portrait, so landscape shows that the key was derived and written.
    EXPECT_EQ(travel[QStringLiteral("canvas")], JSONValue(QStringLiteral("landscape")));
    EXPECT_EQ(travel[QStringLiteral("mediaFolders")], JSONValue::array({path(QStringLiteral("Footage"))}));
    // The untouched starter now equals a freshly generated one with the about line in it.
    EXPECT_EQ(
        readAll(path(QStringLiteral("Travel/CLAUDE.md"))),
        Workspace::starterClaude(QStringLiteral("Travel"), QStringLiteral("Trips on YouTube")).toUtf8());
    EXPECT_EQ(readAll(path(QStringLiteral("Edited/CLAUDE.md"))), "# My own notes\n");
    // "Edited" was created last and is the open workspace, so this checks its canvas: keeping the
    // user's CLAUDE.md does not stop the about from reaching the marker.
    EXPECT_EQ(workspaceState(state).workspaceCanvas(), AspectPreset::landscape);
}

TEST(StarterInstructions, nameGuideAndTheAboutLineWhenThereIsOne)
{
    EXPECT_EQ(
        Workspace::starterClaude(QStringLiteral("Cooking"), QStringLiteral("Short recipe videos")),
        QStringLiteral("# Cooking\n\nThis folder is a Vistrel video workspace. @Vistrel.md explains the "
                       "editor's command line, how\nprojects are built, and how to check your work. Read it "
                       "before editing.\n\nWhat gets made here: Short recipe videos\n"));
    // Without an about the text ends after the introduction, with no empty "What gets made here"
    // line.
    EXPECT_TRUE(Workspace::starterClaude(QStringLiteral("Cooking"), std::nullopt)
                    .endsWith(QStringLiteral("Read it before editing.\n")));
}

TEST_F(WorkspaceLifecycleTest, anAboutOfSpacesRemovesTheAboutAndKeepsTheCanvas)
{
    ASSERT_EQ(create(QStringLiteral("Posts"), QStringLiteral("Square posts")), std::nullopt);
    EXPECT_EQ(marker(QStringLiteral("Posts"))[QStringLiteral("canvas")], JSONValue(QStringLiteral("square")));

    // Trimming leaves nothing, and an empty about is removed as a key instead of being stored as
    // "". There is then no text to derive a canvas from, so the square one stays.
    ASSERT_TRUE(setWorkspaceAbout(state, QStringLiteral("  \n ")));
    const JSONValue cleared = marker(QStringLiteral("Posts"));
    EXPECT_FALSE(cleared.members()->contains(QStringLiteral("about")));
    EXPECT_EQ(cleared[QStringLiteral("canvas")], JSONValue(QStringLiteral("square")));
    EXPECT_EQ(workspaceState(state).workspaceAbout(), std::nullopt);
    EXPECT_EQ(workspaceState(state).workspaceCanvas(), AspectPreset::square);

    // A new about with text derives the canvas again, and "Reels" turns square into portrait.
    ASSERT_TRUE(setWorkspaceAbout(state, QStringLiteral("Reels")));
    EXPECT_EQ(marker(QStringLiteral("Posts"))[QStringLiteral("canvas")],
              JSONValue(QStringLiteral("portrait")));
    EXPECT_EQ(workspaceState(state).workspaceAbout(), QStringLiteral("Reels"));

    const QString markerPath = path(QStringLiteral("Posts/workspace.json"));
    ASSERT_TRUE(QFile::remove(markerPath));
    // A folder under the marker's name makes the write fail without relying on file permissions.
    ASSERT_TRUE(QDir().mkpath(markerPath));
    EXPECT_FALSE(setWorkspaceAbout(state, QStringLiteral("Vlogs")))
        << "a marker that cannot be written says why";
    // The state still holds the last about that reached the disk, so a failed write does not leave
    // the two apart.
    EXPECT_EQ(workspaceState(state).workspaceAbout(), QStringLiteral("Reels"));
}

TEST_F(WorkspaceLifecycleTest, theNewWorkspacePanelAndTheDefaultParent)
{
    // Counts the window calls made for this state, so it has to exist before the panel is asked
    // for.
    fixtures::RecordingShell shell(state);
    createWorkspacePanel(state);
    EXPECT_EQ(shell.welcomes, 1);
    EXPECT_TRUE(workspaceState(state).newWorkspaceSheet());
    EXPECT_EQ(defaultWorkspaceParent(),
              QUrl::fromLocalFile(QDir::homePath() + QStringLiteral("/Videos/Vistrel")));
}

// Closing with a workspace project open: saved first, then the untitled project and the welcome
// window; the closed workspace stays recent and is not attached at the next launch.
struct ClosingTest : OpenWorkspaceProject
{
    void SetUp() override
    {
        forgetWorkspaces();
        ASSERT_TRUE(useWorkspace(state, workspace.url, true));
        const MediaAsset movie = projectMedia(QStringLiteral("portrait.mp4"));
        openAs(withAssets(make::project({make::track(TrackKind::video, {make::clip(movie.id, 0, 1)})}),
                          {movie}));
        // Changed after the project is opened, which leaves one unsaved edit for the close to deal
        // with. 0.5 is exact in binary, so the tests can compare the float with EXPECT_EQ after it
        // has been saved and read back.
        setVolume(0.5f);
    }
};

TEST_F(ClosingTest, aDirtyProjectIsSavedAndTheEditorIsLeftWithAnUntitledProject)
{
    fixtures::RecordingShell shell(state);
    // Makes the shell report a visible project window, the one that the single hide below refers
    // to.
    shell.projectWindowVisible = true;
    EXPECT_TRUE(closeWorkspace(state));

    // Read from the file and not from the state, which is already empty by now: the save has to
    // come before the project is replaced.
    EXPECT_EQ(ProjectDocument::read(readAll(document()))->project.tracks.first().clips.first().volume, 0.5f);
    EXPECT_EQ(workspaceState(state).workspaceURL(), std::nullopt);
    EXPECT_EQ(state.projectURL(), std::nullopt);
    EXPECT_TRUE(state.project().allClips().isEmpty());
    EXPECT_FALSE(state.isDirty());
    EXPECT_FALSE(workspaceState(state).settingsWatcher);
    EXPECT_EQ(captionStyles(state).fileURL(), std::nullopt);
    // The cache directory belongs to the whole process and not to one state, so closing must point
    // it back to the default.
    EXPECT_EQ(TranscriptCache::directory(), TranscriptCache::defaultDirectory());
    EXPECT_TRUE(workspaceState(state).workspaceProjects().isEmpty());
    // Closing clears the remembered current workspace but keeps the recent list, so the workspace
    // can still be picked again.
    EXPECT_EQ(workspaceState(state).recentWorkspaces(), QList<QUrl> {workspace.url});
    EXPECT_EQ(Workspace::url(), std::nullopt);
    EXPECT_EQ(shell.hides, 1);
    EXPECT_EQ(shell.welcomes, 1);

    // A second session stands in for the next launch. It shares only the stored defaults with the
    // first, and these no longer name a workspace to attach.
    Session relaunchedSession;
    AppState &relaunched = relaunchedSession.state();
    attachWorkspaceAtLaunch(relaunched);
    EXPECT_EQ(workspaceState(relaunched).workspaceURL(), std::nullopt);
    EXPECT_TRUE(closeWorkspace(state)) << "without a workspace there is nothing to close";
}

TEST_F(ClosingTest, aFailedSaveStopsTheCloseAndKeepsTheEdits)
{
    // Removes the folder that the project is saved in, so the save has nowhere to write.
    ASSERT_TRUE(QDir(folder()).removeRecursively());
    const Result<void> closed = closeWorkspace(state);
    ASSERT_FALSE(closed);
    EXPECT_TRUE(closed.error().message.startsWith(QStringLiteral("Could not save Trip: ")));
    // The save is tried before anything is detached. On failure the workspace, the edit and the
    // remembered path all stay, and the user can try again.
    EXPECT_EQ(workspaceState(state).workspaceURL(), workspace.url);
    EXPECT_TRUE(state.isDirty());
    EXPECT_EQ(state.project().tracks.first().clips.first().volume, 0.5f);
    EXPECT_EQ(Workspace::url(), workspace.url);
}

TEST_F(WorkspaceLifecycleTest, aPlainFileOrAMissingFolderIsNotFoundWithTheHomeFolderAsTilde)
{
    // The tilde only appears for paths below the home folder, so the expected text would be wrong
    // for a temporary folder elsewhere.
    ASSERT_TRUE(parent.path().startsWith(QDir::homePath())) << "the temporary folder lies in the test's home";
    writeAll(path(QStringLiteral("Notes")), "a file");
    // With a home of /home/me and a parent of /home/me/tmp/x this gives "~/tmp/x/". The message
    // puts the name straight after it, as in "~/tmp/x/Notes".
    const QString shown = QStringLiteral("~") + parent.path().mid(QDir::homePath().size()) + QLatin1Char('/');
    // "Notes" exists but is a plain file, and "Gone" does not exist; both get the same message.
    for (const QString &name : {QStringLiteral("Notes"), QStringLiteral("Gone")}) {
        openWorkspace(state, url(name));
        EXPECT_EQ(state.errorMessage(),
                  QStringLiteral("Couldn't find \"%1\". The folder %2%1 is not there. It may "
                                 "have been moved, renamed or deleted.")
                      .arg(name, shown));
        EXPECT_EQ(workspaceState(state).workspaceURL(), std::nullopt);
    }
}

TEST_F(WorkspaceLifecycleTest, theQuestionGuardsAFolderThatIsNoWorkspaceAndThePanelAsksForOneFolder)
{
    QDir().mkpath(path(QStringLiteral("Footage")));
    // Both answers are queued before the panel opens: the first picks the folder, the second
    // answers the question that follows because Footage has no marker.
    dialogs->answerOpen({path(QStringLiteral("Footage"))});
    dialogs->answerAlert(QStringLiteral("Cancel"));
    QCoro::waitFor(openWorkspacePanel(state));
    EXPECT_EQ(workspaceState(state).workspaceURL(), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Footage/workspace.json"))));
    // The panel and the alert are both counted here, while alerts() holds just the alert.
    ASSERT_EQ(dialogs->asked().size(), 2);
    const OpenPanelRequest panel = std::get<OpenPanelRequest>(dialogs->asked().first());
    EXPECT_TRUE(panel.choosesDirectories);
    EXPECT_FALSE(panel.allowsMultiple);
    EXPECT_EQ(panel.prompt, QStringLiteral("Open"));
    EXPECT_EQ(panel.message, QStringLiteral("Choose a workspace folder."));
    EXPECT_EQ(dialogs->alerts().first().title, QStringLiteral("“Footage” isn't a workspace."));
    EXPECT_EQ(dialogs->alerts().first().buttons,
              QStringList({QStringLiteral("Create Workspace"), QStringLiteral("Cancel")}));

    dialogs->answerAlert(QStringLiteral("Create Workspace"));
    // The folder is given, so no panel opens and only the question is asked. This time the answer
    // turns the folder into a workspace.
    QCoro::waitFor(openWorkspaceAsking(state, url(QStringLiteral("Footage"))));
    EXPECT_EQ(workspaceState(state).workspaceURL(), url(QStringLiteral("Footage")));

    QDir().mkpath(path(QStringLiteral("Reels")));
    // openWorkspace takes an empty folder that is not a workspace without asking. The two alerts
    // counted below are the cancelled and the accepted question from before.
    openWorkspace(state, url(QStringLiteral("Reels")));
    EXPECT_EQ(workspaceState(state).workspaceURL(), url(QStringLiteral("Reels")));
    EXPECT_EQ(dialogs->alerts().size(), 2) << "reopening asks nothing";
}

TEST_F(WorkspaceLifecycleTest, aMovedRecentWorkspaceIsForgottenWhereItWasAndOpenedWhereItIs)
{
    ASSERT_EQ(create(QStringLiteral("Before")), std::nullopt);
    ASSERT_EQ(create(QStringLiteral("Other")), std::nullopt);
    // No answer is queued, so the panel counts as cancelled and both entries stay in the recent
    // list.
    QCoro::waitFor(locateRecentWorkspace(state, url(QStringLiteral("Before"))));
    EXPECT_EQ(workspaceState(state).recentWorkspaces().size(), 2) << "a cancelled panel changes nothing";

    // The marker moves along with the folder, so "After" is already a workspace and needs no
    // question.
    ASSERT_TRUE(QDir().rename(path(QStringLiteral("Before")), path(QStringLiteral("After"))));
    dialogs->answerOpen({path(QStringLiteral("After"))});
    QCoro::waitFor(locateRecentWorkspace(state, url(QStringLiteral("Before"))));
    EXPECT_EQ(std::get<OpenPanelRequest>(dialogs->asked().last()).message,
              QStringLiteral("Where is “Before” now?"));
    EXPECT_EQ(workspaceState(state).workspaceURL(), url(QStringLiteral("After")));
    // The old place is dropped instead of staying beside the new one, and the workspace just
    // opened comes first.
    EXPECT_EQ(workspaceState(state).recentWorkspaces(),
              QList<QUrl>({url(QStringLiteral("After")), url(QStringLiteral("Other"))}));
}

TEST_F(WorkspaceLifecycleTest, aProblemIsTheErrorTextWhileTheProjectWindowShows)
{
    fixtures::RecordingShell shell(state);
    shell.projectWindowVisible = true;
    reportWorkspaceProblem(state, QStringLiteral("\"X\" could not be opened."), QStringLiteral("Because."));
    // With the window showing, title and detail are joined by a space into one error text and no
    // alert is asked.
    EXPECT_EQ(state.errorMessage(), QStringLiteral("\"X\" could not be opened. Because."));
    EXPECT_TRUE(dialogs->alerts().isEmpty());
}

// Outside the test runner, with no project window, a problem is an alert with one "OK".
TEST(WorkspaceProblemChild, AlertWithoutTheTestRunner)
{
    // In a normal run the variable is not set and the test skips itself; the parent test below
    // sets it for the child.
    if (!qEnvironmentVariableIsSet(fixtures::kChildVariable))
        GTEST_SKIP() << "runs only in a copy started by WorkspaceProblem.isAnAlertOutsideTheTestRunner";
    Session session;
    AppState &state = session.state();
    auto scripted = std::make_unique<ScriptedDialogService>();
    ScriptedDialogService &dialogs = *scripted;
    state.setDialogService(std::move(scripted));
    // The alert may come only after this call returns, so the wait below keeps the event loop
    // running for up to ten seconds. If none comes, no alert line is printed and the parent's
    // check fails.
    reportWorkspaceProblem(state, QStringLiteral("Couldn't find \"X\"."), QStringLiteral("Gone."));
    (void)QTest::qWaitFor([&] { return !dialogs.alerts().isEmpty(); }, 10000);
    // Printed as plain lines because standard output is what the parent process reads.
    for (const AlertRequest &alert : dialogs.alerts())
        std::printf("alert=%s|%s|%s\n", qPrintable(alert.title), qPrintable(alert.message),
                    qPrintable(alert.buttons.join(QLatin1Char(','))));
    std::printf("error=%s\n", state.errorMessage() ? "set" : "none");
}

TEST(WorkspaceProblem, isAnAlertOutsideTheTestRunner)
{
    QProcess child;
    // Starts from a copy of the current environment so that the child keeps every other setting
    // this run depends on.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(fixtures::kChildVariable, "1");
    // A child that inherited these two would still look like a run under the test runner, and the
    // problem would not become an alert.
    environment.remove(QStringLiteral("XCTestConfigurationFilePath"));
    environment.remove(QStringLiteral("XCTestSessionIdentifier"));
    child.setProcessEnvironment(environment);
    // The filter matches only the child test. Without it the child would also run this test and
    // start further copies.
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=WorkspaceProblemChild.*"});
    // Longer than the child's own wait of ten seconds, so a missing alert shows up in its output
    // and not as a timeout here.
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    // Searched for within the output, since the test framework prints its own lines around it.
    EXPECT_TRUE(output.contains(QStringLiteral("alert=Couldn't find \"X\".|Gone.|OK\n")))
        << qPrintable(output);
    EXPECT_TRUE(output.contains(QStringLiteral("error=none\n"))) << qPrintable(output);
}

} // namespace
