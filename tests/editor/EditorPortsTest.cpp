// The editor's calls up the layers: the "none" ports do what the editor does alone, a state calls
// the ports it was made with, with itself, and uses their answers, and the project file commands and
// start-up reach them where they reach the workspace and the launch switches.
#include "editor/ports/EditorPorts.h"
#include "editor/EditorUnits.h"
#include "editor/StateWith.h"
#include "editor/files/ProjectFiles.h"
#include "editor/ports/EditorPorts.h"
#include "editor/state/AppState.h"
#include "editor/state/TestRun.h"
#include "fixtures/Await.h"
#include "fixtures/EditorFixture.h"
#include "media/MediaServices.h"
#include "media/MediaUnits.h"

#include <QStringList>

namespace {

// None of these paths has to exist: the noting port never opens them, it only notes the file name
// or hands a URL back as its answer.
const QUrl elsewhere = QUrl::fromLocalFile(QStringLiteral("/tmp/Elsewhere.vsl"));
const QUrl workspaceProject = QUrl::fromLocalFile(QStringLiteral("/tmp/Work/projects/Trip/project.json"));
const QUrl workspace = QUrl::fromLocalFile(QStringLiteral("/tmp/Work"));
const QUrl mediaFolder = QUrl::fromLocalFile(QStringLiteral("/tmp/Footage"));

// A workspace port that notes each call, with whether it came with the expected state, and
// answers `yes` (a workspace is attached, a project was saved, ...) or no.
class NotedWorkspace : public WorkspacePort
{
public:
    bool yes = true;
    // Null until NotedSession's constructor sets it, so a call that arrives while the state is
    // still being built is noted as coming from another state.
    const AppState *expected = nullptr;
    QStringList calls;

    // The three queries, this one, mediaFolders and hintSeen, leave no note, so a test may ask
    // them at any point without changing the list it compares.
    std::optional<QUrl> attachedWorkspace(const AppState &) override
    {
        return yes ? std::optional<QUrl>(workspace) : std::nullopt;
    }
    QList<QUrl> mediaFolders(const AppState &) override
    {
        return yes ? QList<QUrl> {mediaFolder} : QList<QUrl>();
    }
    void showNewVideoSheet(AppState &state) override { note("new video", state); }
    bool hintSeen(const AppState &, const QString &) override { return yes; }
    Result<bool> saveProject(AppState &state) override
    {
        note("save", state);
        return yes;
    }
    Result<bool> exportProjectCopy(AppState &state, const QUrl &url) override
    {
        note("copy " + url.fileName(), state);
        return yes;
    }
    // The name is taken by value because a coroutine keeps its own copy of such a parameter; a
    // reference could outlive the caller's string. A "no" is still a successful Result, one that
    // holds no URL, so callers must tell it apart from an error.
    QCoro::Task<Result<std::optional<QUrl>>> createProject(AppState &state, QString name) override
    {
        note("create " + name, state);
        co_return yes ? std::optional<QUrl>(workspaceProject) : std::nullopt;
    }
    QCoro::Task<std::optional<QUrl>> importProjectFile(AppState &state, QUrl url) override
    {
        note("import " + url.fileName(), state);
        co_return yes ? std::optional<QUrl>(workspaceProject) : std::nullopt;
    }
    void startProjectWatcher(AppState &state) override { note("watch", state); }
    void stopProjectWatcher(AppState &state) override { note("unwatch", state); }

private:
    // Compares addresses, not contents. A call with the wrong state gets a suffix, which makes the
    // comparison of the whole list fail without a separate check for each call.
    void note(const QString &call, const AppState &state)
    {
        calls << call + (&state == expected ? QString() : QStringLiteral(" (another state)"));
    }
};

// A state with the media library's port and the noting workspace.
class NotedSession
{
public:
    NotedSession() { workspace.expected = &m_owned.state(); }
    AppState &state() { return m_owned.state(); }

    // Declared before m_owned, and so built before it and destroyed after it: the state is made
    // with this very object as its port and can call it for as long as it lives.
    NotedWorkspace workspace;

private:
    MediaServices m_media;
    StateWith<EditorUnits, MediaUnits> m_owned {
        EditorPorts {m_media, workspace, EditorPorts::none().program}};
};

using EditorPortsTest = EditorTestOf<NotedSession>;

TEST(NonePorts, reportThatNothingWasDone)
{
    StateWith<EditorUnits> owned(EditorPorts::none());
    AppState &state = owned.state();
    // The dereference matters: doing nothing is a successful Result holding false, not an error
    // that a caller would have to show.
    EXPECT_FALSE(*state.ports().workspace.saveProject(state));
    EXPECT_FALSE(*state.ports().workspace.exportProjectCopy(state, elsewhere));
    EXPECT_EQ(*fixtures::await(state.ports().workspace.createProject(state, QStringLiteral("Trip"))),
              std::nullopt);
    EXPECT_EQ(fixtures::await(state.ports().workspace.importProjectFile(state, elsewhere)), std::nullopt);
    // Unlike saving or creating, renaming without a workspace counts as done, so a caller does not
    // stop at it.
    EXPECT_TRUE(state.ports().workspace.renameCurrentProject(state, QStringLiteral("Trip")));
    state.ports().workspace.startProjectWatcher(state);
    state.ports().workspace.stopProjectWatcher(state);
    state.ports().workspace.showNewVideoSheet(state);
    EXPECT_EQ(state.ports().workspace.attachedWorkspace(state), std::nullopt);
    EXPECT_TRUE(state.ports().workspace.mediaFolders(state).isEmpty());
    EXPECT_TRUE(state.ports().workspace.hintSeen(state, QStringLiteral("exportDone")))
        << "no workspace, no hint to show";
    EXPECT_EQ(state.ports().program.toolCommandsHelp(state), QString());
    // After all the calls above, no message has been left for the user: the lack of a workspace is
    // silent.
    EXPECT_FALSE(state.errorMessage().has_value());
}

// The editor alone, as a program without the media library runs it: edits, selection and undo
// work, nothing is built or imported, and the playhead stays where it was.
TEST(NonePorts, aStateEditsWithoutAPreview)
{
    StateWith<EditorUnits> owned(EditorPorts::none());
    AppState &bare = owned.state();
    // Checked here and again at the end, so a preview made on demand by one of the calls in
    // between would be noticed.
    EXPECT_EQ(stateUnits(bare).media, nullptr);
    const Clip later = make::clip(4, 2);
    bare.commitEdit(make::project({make::track(TrackKind::video, {later})}), QStringLiteral("Add Clip"), 1.0);
    bare.select(later.id);
    EXPECT_EQ(bare.selection(), later.id);
    EXPECT_EQ(bare.ports().media.playheadTime(bare), 0.0);
    bare.ports().media.stopPlayback(bare);
    // The import is the one media call here that has to answer with an error, since its caller
    // waits for an asset. The message names the file, and the refusal does not depend on the file
    // being there.
    const Result<MediaAsset> imported = fixtures::await(bare.ports().media.importAsset(
        bare, QUrl::fromLocalFile(QStringLiteral("/tmp/Clip.mov")), QUuid::createUuid()));
    EXPECT_EQ(refusalOf(imported),
              QStringLiteral("Could not import Clip.mov: media cannot be imported here."));
    // One undo is enough to remove the clip, so selecting it after the edit added no step of its
    // own.
    bare.undo();
    EXPECT_TRUE(bare.project().tracks.first().clips.isEmpty());
    EXPECT_EQ(stateUnits(bare).media, nullptr) << "no call made a preview";
}

TEST_F(EditorPortsTest, theStateCallsItsOwnPortsAndTheirAnswersHold)
{
    NotedWorkspace &ports = session.workspace;
    // Both answers run against the same state. The notes are cleared at the start of each pass,
    // otherwise the second list would still hold the first pass's seven calls.
    for (const bool answer : {true, false}) {
        ports.calls.clear();
        ports.yes = answer;
        EXPECT_EQ(*state.ports().workspace.saveProject(state), answer);
        EXPECT_EQ(*state.ports().workspace.exportProjectCopy(state, elsewhere), answer);
        const std::optional<QUrl> expected = answer ? std::optional<QUrl>(workspaceProject) : std::nullopt;
        // The dereference unwraps the Result and leaves the optional to compare. importProjectFile
        // below returns a bare optional, so it has none.
        EXPECT_EQ(*fixtures::await(state.ports().workspace.createProject(state, QStringLiteral("Trip"))),
                  expected);
        EXPECT_EQ(fixtures::await(state.ports().workspace.importProjectFile(state, elsewhere)), expected);
        state.ports().workspace.startProjectWatcher(state);
        state.ports().workspace.stopProjectWatcher(state);
        state.ports().workspace.showNewVideoSheet(state);
        EXPECT_EQ(state.ports().workspace.attachedWorkspace(state),
                  answer ? std::optional<QUrl>(workspace) : std::nullopt);
        EXPECT_EQ(state.ports().workspace.mediaFolders(state),
                  answer ? QList<QUrl> {mediaFolder} : QList<QUrl>());
        EXPECT_EQ(state.ports().workspace.hintSeen(state, QStringLiteral("exportDone")), answer);
        // The list is the same for both answers because the port notes a call before it answers.
        // Matching it exactly also proves the order, that no call came twice and that each brought
        // the session's own state.
        EXPECT_EQ(ports.calls,
                  (QStringList {"save", "copy Elsewhere.vsl", "create Trip", "import Elsewhere.vsl", "watch",
                                "unwatch", "new video"}))
            << answer;
    }
}

TEST_F(EditorPortsTest, theProjectFileCommandsReachTheWorkspaceThroughItsPort)
{
    NotedWorkspace &ports = session.workspace;
    // Gives the project a file inside the workspace before the first save, so that the commands
    // work on a project that already has its place.
    state.projectURL.set(workspaceProject);
    EXPECT_TRUE(fixtures::await(saveProject(state)));
    EXPECT_TRUE(fixtures::await(confirmDiscardingChanges(state)));
    resetToUntitled(state);
    EXPECT_TRUE(fixtures::await(newProject(state)));
    EXPECT_FALSE(fixtures::await(newVideo(state))) << "the workspace's sheet makes the video";
    // All commands write to one list, so their order is part of the expectation: both saves come
    // before the watcher stops, and the project is created under the name Untitled before the
    // sheet is asked for.
    EXPECT_EQ(ports.calls, (QStringList {"save", "save", "unwatch", "create Untitled", "new video"}));

    ports.calls.clear();
    // The port now reports no attached workspace, so newVideo does the work itself and returns
    // true instead of leaving it to the sheet. Only the absence of the sheet's note is checked,
    // which leaves open what else the reset calls.
    ports.yes = false;
    EXPECT_TRUE(fixtures::await(newVideo(state))) << "without a workspace the new video is a reset";
    EXPECT_FALSE(ports.calls.contains("new video")) << "the New Video sheet belongs to a workspace";
}

TEST(ProgramPort, theLaunchRunsOnceAsAStateStarts)
{
    struct NotedProgram : ProgramPort
    {
        QList<const AppState *> launched;
        bool hadItsServices = false;
        QStringList calls;
        // Runs while the state is being made, so what the state already has must be recorded here.
        // Looking after construction could not tell whether the active track and the undo levels
        // were there in time for the launch.
        void handleLaunchEnvironment(AppState &created) override
        {
            // Keeping pointers in a list checks two things with one comparison: a second run would
            // add an entry, and a run for another state would hold another address.
            launched << &created;
            hadItsServices = created.activeTrack().has_value() && created.undoManager().levelsOfUndo() > 0;
        }
        void attachWorkspaceAtLaunch(AppState &) override { calls << "attach"; }
    } program;
    const EditorPorts none = EditorPorts::none();
    // The port is declared before the state that calls it, so it outlives that state. The other
    // two ports do nothing.
    StateWith<EditorUnits> owned(EditorPorts {none.media, none.workspace, program});
    const AppState &created = owned.state();
    EXPECT_EQ(program.launched, QList<const AppState *> {&created});
    EXPECT_TRUE(program.hadItsServices);
    // An assertion rather than an expectation, because the empty list below is only right in a
    // test run.
    ASSERT_TRUE(isTesting());
    EXPECT_TRUE(program.calls.isEmpty()) << "no workspace is reattached in a run the test runner started";
}

} // namespace
