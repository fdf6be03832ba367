// The editor's calls up the layers: an empty slot does what the editor did before the library
// above existed, a filled one is called with the state it is about and its answer is used, and the
// project file commands and start-up reach the slots where they reach the workspace and the
// launch switches.
#include "editor/EditorHooks.h"
#include "editor/AttachedServices.h"
#include "editor/MediaSeams.h"
#include "editor/ProjectFiles.h"
#include "editor/TestRun.h"
#include "editor/WorkspaceProjectSeams.h"
#include "fixtures/Await.h"
#include "fixtures/EditorFixture.h"
#include "media/Preview.h"

#include <QStringList>

namespace {

// The tests create none of these paths; the noting slots return them or record their file names.
const QUrl elsewhere = QUrl::fromLocalFile(QStringLiteral("/tmp/Elsewhere.vsl"));
const QUrl workspaceProject = QUrl::fromLocalFile(QStringLiteral("/tmp/Work/projects/Trip/project.json"));
const QUrl workspace = QUrl::fromLocalFile(QStringLiteral("/tmp/Work"));
const QUrl mediaFolder = QUrl::fromLocalFile(QStringLiteral("/tmp/Footage"));

// A fixture that hands the process's one table back as it found it.
struct EditorHooksTest : EditorTest
{
    // Runs before the base class destroys the state, so the state is torn down with the original
    // table and not with slots that point into this fixture.
    ~EditorHooksTest() override { editorHooks() = m_saved; }

    // Fills every slot with one that notes its call, with the state's identity, and answers `yes`.
    void fillAll(bool yes)
    {
        EditorHooks &hooks = editorHooks();
        // Slots copy this helper by value, so it may outlive fillAll, but it still writes to this
        // fixture's list. The suffix for a foreign state makes a plain comparison of the list
        // check the identity too.
        const auto note = [this](const QString &call, AppState &called) {
            calls << call + (&called == &state ? QString() : QStringLiteral(" (another state)"));
        };
        hooks.handleLaunchEnvironment = [=](AppState &s) { note("launch", s); };
        hooks.attachWorkspaceAtLaunch = [=](AppState &s) { note("attach", s); };
        hooks.attachedWorkspace
            = [=](const AppState &) { return yes ? std::optional<QUrl>(workspace) : std::nullopt; };
        hooks.workspaceMediaFolders
            = [=](const AppState &) { return yes ? QList<QUrl> {mediaFolder} : QList<QUrl>(); };
        hooks.showNewVideoSheet = [=](AppState &s) { note("new video", s); };
        // Like the workspace and media folder queries, this one answers without noting a call, so
        // it does not show up in the expected lists.
        hooks.hintSeen = [=](const AppState &, const QString &) { return yes; };
        hooks.saveWorkspaceProject = [=](AppState &s) {
            note("save", s);
            // A false here is a successful result that says nothing was done, not an error.
            return Result<bool>(yes);
        };
        hooks.exportProjectCopy = [=](AppState &s, const QUrl &url) {
            note("copy " + url.fileName(), s);
            return Result<bool>(yes);
        };
        // The name is taken by value so that the coroutine owns it. The captures live in the
        // closure inside the table, so the slot must stay in place until the task has finished.
        hooks.createProject = [=](AppState &s, QString name) -> QCoro::Task<Result<std::optional<QUrl>>> {
            note("create " + name, s);
            co_return yes ? std::optional<QUrl>(workspaceProject) : std::nullopt;
        };
        hooks.importProjectFile = [=](AppState &s, QUrl url) -> QCoro::Task<std::optional<QUrl>> {
            note("import " + url.fileName(), s);
            co_return yes ? std::optional<QUrl>(workspaceProject) : std::nullopt;
        };
        hooks.startProjectWatcher = [=](AppState &s) { note("watch", s); };
        hooks.stopProjectWatcher = [=](AppState &s) { note("unwatch", s); };
    }

    QStringList calls;

private:
    // Copied after the base class has built the state, so that state was created under the
    // original table.
    EditorHooks m_saved = editorHooks();
};

TEST_F(EditorHooksTest, emptySlotsReportThatNothingWasDone)
{
    // Clears whatever the process had installed, so the answers below come from the defaults
    // alone.
    editorHooks() = EditorHooks {};
    EXPECT_FALSE(*saveWorkspaceProject(state));
    EXPECT_FALSE(*exportProjectCopy(state, elsewhere));
    EXPECT_EQ(*fixtures::await(createProject(state, QStringLiteral("Trip"))), std::nullopt);
    EXPECT_EQ(fixtures::await(importProjectFile(state, elsewhere)), std::nullopt);
    startProjectWatcher(state);
    stopProjectWatcher(state);
    showNewVideoSheet(state);
    EXPECT_EQ(attachedWorkspace(state), std::nullopt);
    EXPECT_TRUE(workspaceMediaFolders(state).isEmpty());
    EXPECT_TRUE(hintSeen(state, QStringLiteral("exportDone"))) << "no workspace, no hint to show";
    EXPECT_FALSE(state.errorMessage().has_value());
}

TEST_F(EditorHooksTest, filledSlotsAreCalledWithTheStateAndTheirAnswersHold)
{
    // The negative round matters because a filled slot's "no" must be passed on and not replaced
    // by a default. For hintSeen the two differ: an empty slot gives true, this one false.
    for (const bool answer : {true, false}) {
        calls.clear();
        fillAll(answer);
        EXPECT_EQ(*saveWorkspaceProject(state), answer);
        EXPECT_EQ(*exportProjectCopy(state, elsewhere), answer);
        const std::optional<QUrl> expected = answer ? std::optional<QUrl>(workspaceProject) : std::nullopt;
        EXPECT_EQ(*fixtures::await(createProject(state, QStringLiteral("Trip"))), expected);
        EXPECT_EQ(fixtures::await(importProjectFile(state, elsewhere)), expected);
        startProjectWatcher(state);
        stopProjectWatcher(state);
        showNewVideoSheet(state);
        EXPECT_EQ(attachedWorkspace(state), answer ? std::optional<QUrl>(workspace) : std::nullopt);
        EXPECT_EQ(workspaceMediaFolders(state), answer ? QList<QUrl> {mediaFolder} : QList<QUrl>());
        EXPECT_EQ(hintSeen(state, QStringLiteral("exportDone")), answer);
        EXPECT_EQ(calls,
                  (QStringList {"save", "copy Elsewhere.vsl", "create Trip", "import Elsewhere.vsl", "watch",
                                "unwatch", "new video"}))
            << answer;
    }
}

// With a workspace project open, saving goes to the slot instead of writing the file directly.
TEST_F(EditorHooksTest, theProjectFileCommandsReachTheWorkspaceThroughTheSlots)
{
    fillAll(true);
    state.projectURL.set(workspaceProject);
    EXPECT_TRUE(fixtures::await(saveProject(state)));
    // Accounts for the second "save" in the list: the workspace project is saved before the answer
    // is given.
    EXPECT_TRUE(fixtures::await(confirmDiscardingChanges(state)));
    // After this the state is no longer at the workspace project, and the list shows no third save
    // for the new project.
    resetToUntitled(state);
    EXPECT_TRUE(fixtures::await(newProject(state)));
    EXPECT_FALSE(fixtures::await(newVideo(state))) << "the workspace's sheet makes the video";
    EXPECT_EQ(calls, (QStringList {"save", "save", "unwatch", "create Untitled", "new video"}));
}

// The editor alone, as a program without the media library runs it: edits, selection and undo
// work, nothing is built or imported, and the playhead stays where it was.
TEST_F(EditorHooksTest, withoutTheMediaSlotsAStateEditsWithoutAPreview)
{
    editorHooks() = EditorHooks {};
    // A state of its own, made after the table was emptied, because the fixture's state was
    // created while the original slots were in place.
    AppState bare;
    EXPECT_EQ(attached(bare).find<Preview>(), nullptr);
    const Clip later = make::clip(4, 2);
    bare.commit(make::project({make::track(TrackKind::video, {later})}), QStringLiteral("Add Clip"), 1.0);
    // With a preview, selecting this clip would pull the playhead to its start at 4; here there is
    // none to move, so the time read below stays 0.
    bare.select(later.id);
    EXPECT_EQ(bare.selection(), later.id);
    EXPECT_EQ(playheadTime(bare), 0.0);
    stopPlayback(bare);
    // The refusal comes back as a result with a message naming the file, and the state's edits are
    // not affected by it.
    const Result<MediaAsset> imported = fixtures::await(
        importAsset(bare, QUrl::fromLocalFile(QStringLiteral("/tmp/Clip.mov")), QUuid::createUuid()));
    EXPECT_EQ(refusalOf(imported),
              QStringLiteral("Could not import Clip.mov: media cannot be imported here."));
    bare.undo();
    EXPECT_TRUE(bare.project().tracks.first().clips.isEmpty());
    // Asking for the time, stopping playback and importing must look for a preview without
    // creating one.
    EXPECT_EQ(attached(bare).find<Preview>(), nullptr) << "no seam made a preview";
}

// The fixture's state was built before these slots were set, so a second state is created to
// trigger them.
TEST_F(EditorHooksTest, theLaunchSlotRunsOnceAsAStateIsCreated)
{
    QList<const AppState *> launched;
    bool hadItsServices = false;
    editorHooks().handleLaunchEnvironment = [&](AppState &created) {
        launched << &created;
        // Read inside the slot to show that the active track and the undo manager are already set
        // up when it runs.
        hadItsServices = created.activeTrack().has_value() && created.undoManager().levelsOfUndo() > 0;
    };
    editorHooks().attachWorkspaceAtLaunch = [&](AppState &) { calls << "attach"; };
    AppState created;
    // Comparing addresses in a list proves both that the slot ran exactly once and that it
    // received this very state.
    EXPECT_EQ(launched, QList<const AppState *> {&created});
    EXPECT_TRUE(hadItsServices);
    // The check after it means something only in a test run, so the test stops here if the run is
    // not recognised as one.
    ASSERT_TRUE(isTesting());
    EXPECT_TRUE(calls.isEmpty()) << "no workspace is reattached in a run the test runner started";
}

} // namespace
