/*
 * Checks how the editor state takes changes to the project and what follows from them. A commit
 * stores a project as a named undo step, while a live edit shows changes at once and becomes one
 * step when it ends or is settled. Around these two paths the tests follow the selections, the
 * dirty flag, the delayed workspace save and the preview's playhead. The tests drive the state,
 * undo history and preview of the shared fixture, and the order of calls within a test matters,
 * because later expectations build on the history left by earlier steps.
 */
#include "editor/state/SheetState.h"
#include "editor/state/ViewerState.h"
#include "fixtures/EditorFixture.h"

#include "editor/commands/TrackCommands.h"
#include "editor/state/AppState.h"
#include "media/Preview.h"
#include "viewer/PlayerController.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

namespace {

using CommitTest = EditorTest;

// The project has one writer: nothing outside the state assigns it or reaches past commitEdit
// and the live edit to the steps beneath them.
template<class State>
concept WritableFromOutside = requires(State &state, const Project &next) { state.project.set(next); }
    || requires(State &state, const Project &next) { state.commit(next, QString(), std::nullopt, true); }
    || requires(State &state) { state.beginLiveEdit(); };
// The test has to go through a template: there an inaccessible member makes the requirement false,
// where in ordinary code it would stop the build. If one of the three calls became reachable, this
// line would fail to compile.
static_assert(!WritableFromOutside<AppState>);

// Later tests rely on these defaults, above all on the two tracks with video at index 0 and audio
// at index 1, and on the history limit of 200.
TEST_F(CommitTest, AFreshStateStartsAsDocumented)
{
    ASSERT_EQ(state.project().tracks.size(), 2);
    EXPECT_EQ(state.project().tracks[0].name, "Video 1");
    EXPECT_EQ(state.project().tracks[1].name, "Audio 1");
    EXPECT_EQ(state.activeTrack(), state.project().tracks[0].id);
    EXPECT_EQ(state.zoom(), 80);
    EXPECT_EQ(viewerState(state).viewerZoom(), 1);
    EXPECT_TRUE(state.snappingEnabled());
    EXPECT_EQ(sheetState(state).settingsTab(), SettingsTab::transcription);
    EXPECT_EQ(state.selection(), std::nullopt);
    EXPECT_FALSE(state.isDirty());
    EXPECT_EQ(undo().levelsOfUndo(), 200);
    // The preview's player must already know the state's observer before anything is loaded.
    EXPECT_TRUE(preview(state).player.tickObservers.contains(state.tickID));
}

// A seek time and a rebuild are asked for on purpose, to show that an equal project stops the
// commit before either takes effect.
TEST_F(CommitTest, AnUnchangedProjectRegistersNothing)
{
    QSignalSpy projectChanged(&state.project, &ObservedSignals::changed);
    // Watches assignments rather than changes: setting the flag from false to false would not show
    // as a change, but it would restart the save timer.
    QSignalSpy dirtyAssigned(&state.isDirty, &ObservedSignals::assigned);
    state.commitEdit(state.project(), "Nothing", 3.0, true);
    EXPECT_FALSE(undo().canUndo());
    EXPECT_FALSE(state.isDirty());
    EXPECT_EQ(projectChanged.count(), 0);
    EXPECT_EQ(dirtyAssigned.count(), 0);
    EXPECT_EQ(preview(state).currentTime(), 0) << "no seek either";
}

// Repeats the round trip six times, so a step that got lost or doubled on the way between undo and
// redo would show in a later round.
TEST_F(CommitTest, NamedUndoAndRedoAlternateIndefinitely)
{
    const Project before = state.project();
    const Project after = renamed(before, 0, "Split");
    commit(after, "Split Clip");
    EXPECT_TRUE(state.isDirty());
    for (int round = 0; round < 6; ++round) {
        state.undo();
        EXPECT_EQ(state.project(), before);
        EXPECT_EQ(undo().redoActionName(), "Split Clip");
        EXPECT_FALSE(undo().canUndo());
        state.redo();
        EXPECT_EQ(state.project(), after);
        EXPECT_EQ(undo().undoActionName(), "Split Clip");
        EXPECT_FALSE(undo().canRedo());
    }
    EXPECT_TRUE(state.isDirty()) << "undoing back to the saved state still leaves the project dirty";
}

// No event loop runs between the two commits, so steps must not be grouped by turn. Both projects
// derive from the first one, and the second commit replaces the name A with B.
TEST_F(CommitTest, TwoCommitsInOneTurnAreTwoSteps)
{
    const Project first = state.project();
    commit(renamed(first, 0, "A"), "Rename A");
    commit(renamed(first, 0, "B"), "Rename B");
    state.undo();
    EXPECT_EQ(state.project().tracks[0].name, "A");
    EXPECT_EQ(undo().undoActionName(), "Rename A");
    state.undo();
    EXPECT_EQ(state.project(), first);
}

// With 205 commits and room for 200, steps 1 to 5 fall out of the history. Undoing the rest, from
// 205 back to 6, leaves the name that step 5 gave, and step 6 is the last one undone.
TEST_F(CommitTest, TheHistoryKeepsTwoHundredSteps)
{
    const Project start = state.project();
    for (int i = 1; i <= 205; ++i)
        commit(renamed(start, 0, QString::number(i)), QStringLiteral("Step %1").arg(i));
    int undone = 0;
    while (undo().canUndo()) {
        state.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 200);
    EXPECT_EQ(state.project().tracks[0].name, "5");
    EXPECT_EQ(undo().redoActionName(), "Step 6");
}

// Sets up a history whose top step leads to the project that is already open. The live edit puts
// the old project back, and dropping it forgets the gesture without registering a step, so the
// undo finds no difference.
TEST_F(CommitTest, UndoingToTheOpenProjectChangesNothing)
{
    const Project before = state.project();
    commit(renamed(before, 0, "Changed"), "Rename");
    state.liveEdit(before, "Move Clip", true);
    state.dropLiveEdit();
    // The commit left the project dirty; it is cleared so that a needless assignment by the undo
    // would be seen.
    state.isDirty.set(false);
    // An id that belongs to no clip: a cleanup of the selections would remove it, so its survival
    // shows that none ran.
    state.selection.set(QUuid::createUuid());
    const auto selection = state.selection();
    state.undo();
    EXPECT_EQ(state.project(), before);
    EXPECT_EQ(state.selection(), selection);
    EXPECT_FALSE(state.isDirty());
    EXPECT_FALSE(undo().canRedo()) << "no opposite step for an undo that changed nothing";
}

// Goes through three commits that take away more and more. Selections are compared with the
// project as a whole, not with the track they were made on.
TEST_F(CommitTest, ACommitDropsSelectionsOfThingsThatAreGone)
{
    const Clip clip = make::clip(0, 4);
    const CaptionBar caption = make::bar(0, 2, "hello");
    Project project = state.project();
    project.tracks[0].clips = {clip};
    // Prepending shifts the indexes: subtitles are now 0, video 1 and audio 2.
    project.tracks.prepend(make::subtitles("Subtitles", {caption}));
    commit(project, "Setup");
    state.selection.set(clip.id);
    state.selectedCaption.set(caption.id);
    state.activeTrack.set(project.tracks[1].id);

    Project moved = project;
    moved.tracks[1].clips.clear();
    moved.tracks[2].clips = {clip};
    commit(moved, "Move Clip");
    EXPECT_EQ(state.selection(), clip.id) << "a clip that moved to another track stays selected";
    EXPECT_EQ(state.selectedCaption(), caption.id);

    Project removed = moved;
    // Takes out the emptied video track and then the subtitles, leaving the audio track with the
    // clip. The caption goes with its track, and the active track falls back to the first one
    // left.
    removed.tracks.removeAt(1);
    removed.tracks.removeFirst();
    commit(removed, "Remove");
    EXPECT_EQ(state.selection(), clip.id);
    EXPECT_EQ(state.selectedCaption(), std::nullopt);
    EXPECT_EQ(state.activeTrack(), removed.tracks.first().id);

    Project empty = removed;
    empty.tracks.clear();
    commit(empty, "Remove All");
    EXPECT_EQ(state.selection(), std::nullopt);
    EXPECT_EQ(state.activeTrack(), std::nullopt);
}

// The observer commits while the outer commit is still announcing its change. Both must be steps
// in the order they happened, and the outer one must not clean up against the project it was
// given, since that lacks the clip.
TEST_F(CommitTest, ACommitFromAnObserverIsAStepOfItsOwnAndCleansUpAgainstTheOpenProject)
{
    const Clip clip = make::clip(0, 4);
    Project withClip = state.project();
    withClip.tracks[0].clips = {clip};
    commit(withClip, "Add Clip");
    state.selection.set(clip.id);

    Project withoutClip = withClip;
    withoutClip.tracks[0].clips.clear();
    bool putBack = false;
    QObject::connect(&state.project, &ObservedSignals::changed, &state.project, [&] {
        // The flag is needed for the undo at the end: it removes the clip again, and without the
        // flag the observer would put it back a second time.
        if (!putBack && !state.project().locate(clip.id)) {
            putBack = true;
            commit(renamed(withClip, 1, "Restored"), "Put Back");
        }
    });
    commit(withoutClip, "Delete Clip");
    EXPECT_EQ(state.project().tracks[1].name, "Restored");
    EXPECT_EQ(state.selection(), clip.id) << "the clip exists in the project that was left open";
    EXPECT_EQ(undo().undoActionName(), "Put Back");
    state.undo();
    EXPECT_EQ(state.project(), withoutClip);
    EXPECT_EQ(undo().undoActionName(), "Delete Clip");
}

// Eleven live edits end in one step. The first one takes the snapshot the undo returns to, and the
// name comes from the call that ends the gesture.
TEST_F(CommitTest, AGestureOfManyCallsIsOneStep)
{
    const Project start = state.project();
    for (int i = 1; i <= 10; ++i) {
        state.liveEdit(renamed(start, 0, QStringLiteral("Drag %1").arg(i)), "Move Clip", true);
    }
    EXPECT_FALSE(undo().canUndo()) << "nothing is registered before the gesture ends";
    EXPECT_TRUE(state.isDirty()) << "yet the project holds changes no file has";
    state.liveEdit(renamed(start, 0, "Dropped"), "Move Clip", true);
    EXPECT_TRUE(state.endLiveEdit("Move Clip", true));
    EXPECT_TRUE(state.isDirty());
    EXPECT_EQ(state.liveEditSnapshot(), std::nullopt);
    EXPECT_EQ(undo().undoActionName(), "Move Clip");
    state.undo();
    EXPECT_EQ(state.project(), start);
    EXPECT_FALSE(undo().canUndo());
}

// The end compares the project with the one the gesture started from, so the way between them
// leaves no step, but the dirty flag set on the way stays.
TEST_F(CommitTest, AGestureThatEndsWhereItBeganRegistersNothing)
{
    const Project start = state.project();
    state.liveEdit(renamed(start, 0, "Elsewhere"), "Move Clip", true);
    state.liveEdit(start, "Move Clip", true);
    state.endLiveEdit("Move Clip", true);
    EXPECT_FALSE(undo().canUndo());
    EXPECT_TRUE(state.isDirty()) << "the project held a change on the way, as after an undo to the saved one";
}

// A save, a close or an autosave settles the gesture under way under the name its last change
// gave; a drag that goes on after it is a second step, and undo walks back over both.
TEST_F(CommitTest, ASettledGestureIsAStepAndWhatFollowsIsAnother)
{
    const Project start = state.project();
    // Settling may be called at any time, also without a gesture, and then leaves the history
    // alone.
    state.settleLiveEdit();
    EXPECT_FALSE(undo().canUndo()) << "nothing under way, nothing to settle";
    state.liveEdit(renamed(start, 0, "Half way"), "Track Level", true);
    state.settleLiveEdit();
    EXPECT_EQ(state.liveEditSnapshot(), std::nullopt);
    // The settled gesture has no snapshot any more, so this change starts a new one from the name
    // "Half way", which is where the first undo lands.
    state.liveEdit(renamed(start, 0, "Dropped"), "Track Level", true);
    EXPECT_TRUE(state.endLiveEdit("Track Level", true));
    EXPECT_EQ(steps(), QStringList({"Track Level", "Track Level"}));
    state.undo();
    EXPECT_EQ(state.project().tracks[0].name, "Half way");
    state.undo();
    EXPECT_EQ(state.project(), start);
}

// A gesture in progress sits on top of the history. Undo takes away the gesture alone, and redo
// does nothing until the gesture is over.
TEST_F(CommitTest, UndoDuringAGestureCancelsTheGestureAndRedoWaits)
{
    const Project start = state.project();
    // Committing and undoing leaves one step waiting for redo, which the gesture must not use up
    // or erase.
    commit(renamed(start, 0, "Committed"), "Rename");
    state.undo();
    const Project beforeGesture = state.project();
    state.liveEdit(renamed(beforeGesture, 1, "Dragging"), "Move Clip", true);

    state.redo();
    EXPECT_EQ(state.project().tracks[1].name, "Dragging") << "redo must not throw the gesture away";
    state.undo();
    EXPECT_EQ(state.project(), beforeGesture);
    EXPECT_EQ(state.liveEditSnapshot(), std::nullopt);
    EXPECT_EQ(undo().redoActionName(), "Rename") << "the history is as it was";

    // Stands for the release of the mouse after the gesture was cancelled: a last change equal to
    // the open project, then the end. Were it registered, it would also clear the waiting redo.
    state.liveEdit(state.project(), "Move Clip", true);
    state.endLiveEdit("Move Clip", true);
    EXPECT_FALSE(undo().canUndo()) << "the gesture's final call finds nothing to register";
    state.redo();
    EXPECT_EQ(state.project().tracks[0].name, "Committed");
}

// A newer value of a medium (a probe that landed, a file copied elsewhere) is no step of its own,
// and every way back to an earlier project brings it: a cancelled gesture, an undo, a redo.
TEST_F(CommitTest, NewerMediaReachEveryWayBack)
{
    const MediaAsset named = make::asset(MediaKind::video, 0, "a.mp4");
    // A copy with the same id, so it replaces the first asset instead of joining it; only the
    // duration differs.
    MediaAsset probed = named;
    probed.duration = 2;
    Project start = state.project();
    start.assets.insert(named.id, named);
    open(start);
    commit(renamed(start, 0, "Renamed"), "Rename");
    state.liveEdit(renamed(state.project(), 1, "Dragging"), "Move Clip", true);

    // Arrives during a gesture and after a commit, so the gesture's snapshot and the stored undo
    // step both hold the older value at this point.
    state.updateAssets({{probed.id, probed}});
    EXPECT_EQ(state.project().assets.value(probed.id), probed);
    EXPECT_EQ(undo().undoActionName(), "Rename");
    state.undo();
    EXPECT_EQ(state.project().tracks[1].name, "Audio 1") << "the gesture is cancelled";
    EXPECT_EQ(state.project().assets.value(probed.id), probed);
    // The first undo only cancelled the gesture; this one takes back the rename, and the redo
    // below applies it again. The newer asset has to come through both.
    state.undo();
    EXPECT_EQ(state.project().tracks[0].name, "Video 1");
    EXPECT_EQ(state.project().assets.value(probed.id), probed);
    state.redo();
    EXPECT_EQ(state.project().tracks[0].name, "Renamed");
    EXPECT_EQ(state.project().assets.value(probed.id), probed);
}

// The default project has no clips, so the rebuild produces nothing to play. A playhead left at 5
// would stand outside an empty timeline, and the preview and its player must both return to 0.
TEST_F(CommitTest, RebuildingAnEmptyTimelineReturnsThePlayheadToZero)
{
    preview(state).seek(5);
    EXPECT_EQ(preview(state).currentTime(), 5);
    state.ports().media.rebuildPreview(state);
    EXPECT_EQ(preview(state).built(), std::nullopt);
    EXPECT_EQ(preview(state).currentTime(), 0);
    EXPECT_EQ(preview(state).player.currentTime(), 0);
}

// The commit carries a seek time of 2 but asks for no rebuild, so the playhead stays at 5. The
// seek belongs to the rebuild.
TEST_F(CommitTest, WithoutARebuildTheSeekTimeIsNotUsed)
{
    preview(state).seek(5);
    state.commitEdit(renamed(state.project(), 0, "Renamed"), "Rename", 2.0, false);
    EXPECT_EQ(preview(state).currentTime(), 5);
    EXPECT_EQ(preview(state).player.currentTime(), 5);
}

// No URL stands for a project that has not been saved yet; schedulesSave says whether setting the
// dirty flag must start the timer.
struct DirtyCase
{
    std::optional<QString> url;
    bool schedulesSave;
};

// Joins the editor fixture with a parameter, so each path gets a fresh state and a timer that has
// not run.
class DirtyReaction
    : public EditorTest
    , public testing::WithParamInterface<DirtyCase>
{
};

TEST_P(DirtyReaction, OnlyAWorkspaceProjectSchedulesTheSave)
{
    // The URL comes before the dirty flag, because the timer is started or left alone at the
    // moment the flag is assigned.
    if (GetParam().url)
        state.projectURL.set(QUrl::fromLocalFile(*GetParam().url));
    state.isDirty.set(true);
    EXPECT_EQ(state.workspaceSaveTimer().isActive(), GetParam().schedulesSave);
}

// Found by GoogleTest through the argument's type; it puts the path into the test output instead
// of the raw bytes of the struct.
void PrintTo(const DirtyCase &c, std::ostream *out)
{
    *out << (c.url ? c.url->toStdString() : std::string("untitled"));
}

// Only projects/<name>/project.json counts as a workspace project. The near misses each break one
// part: the folder is called project, the name folder is absent, the file name has a capital
// letter, or there is a folder too many.
INSTANTIATE_TEST_SUITE_P(Documents, DirtyReaction,
                         testing::Values(DirtyCase {std::nullopt, false},
                                         DirtyCase {"/home/u/Reel.vsl", false},
                                         DirtyCase {"/home/u/ws/projects/Reel/project.json", true},
                                         DirtyCase {"/home/u/ws/project/Reel/project.json", false},
                                         DirtyCase {"/home/u/ws/projects/project.json", false},
                                         DirtyCase {"/home/u/ws/projects/Reel/Project.json", false},
                                         DirtyCase {"/home/u/ws/projects/Reel/sub/project.json", false}));

// The timer's own remaining time says when the wait is half over; the save's signal says when it
// came: a second after the restart, less the 5 % a coarse timer may advance, where without the
// restart it would have come within half a second.
TEST_F(EditorTest, EveryDirtyAssignmentRestartsTheOneSecondSave)
{
    state.projectURL.set(QUrl::fromLocalFile("/home/u/ws/projects/Reel/project.json"));
    QSignalSpy saves(&state, &AppState::workspaceSaveDue);
    // The commit sets the dirty flag, which starts the first wait.
    commit(renamed(state.project(), 0, "A"));
    ASSERT_EQ(state.workspaceSaveTimer().interval(), 1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.workspaceSaveTimer().remainingTime() < 500; }, 60000));
    // A stopped timer reports a remaining time of -1, which would also end the wait above. The
    // zero count shows that the save has not come yet.
    EXPECT_EQ(saves.count(), 0);
    QElapsedTimer sinceRestart;
    sinceRestart.start();
    // The flag is already true, so this is an equal assignment. The clock starts just before it,
    // so the time measured covers the whole new wait.
    state.isDirty.set(true);
    EXPECT_GT(state.workspaceSaveTimer().remainingTime(), 800) << "an equal assignment restarts the wait too";
    EXPECT_TRUE(saves.wait(60000));
    // A coarse timer of 1000 ms may fire at 950, so 900 leaves some room. Without the restart less
    // than 500 ms would have been left.
    EXPECT_GE(sinceRestart.elapsed(), 900);
    EXPECT_EQ(saves.count(), 1);
    EXPECT_FALSE(state.workspaceSaveTimer().isActive()) << "no second save is waiting";
}

// A gesture's changes schedule the save as they land, and the save, when due, finds the gesture
// settled: what it writes is a step of the history.
TEST_F(EditorTest, TheDebouncedSaveSettlesTheGestureUnderWay)
{
    state.projectURL.set(QUrl::fromLocalFile("/home/u/ws/projects/Reel/project.json"));
    // Empty until the signal arrives, so the wait below can tell "not due yet" from "due, but the
    // gesture was still open".
    std::optional<bool> settledWhenDue;
    QObject::connect(&state, &AppState::workspaceSaveDue, &state,
                     [&] { settledWhenDue = !state.liveEditSnapshot(); });
    // The gesture is deliberately never ended here: only the save can turn it into a step, under
    // the name given with this change.
    state.liveEdit(renamed(state.project(), 0, "Typed"), "Edit Text", false);
    EXPECT_TRUE(state.workspaceSaveTimer().isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return settledWhenDue.has_value(); }, 60000));
    EXPECT_TRUE(*settledWhenDue);
    EXPECT_EQ(undo().undoActionName(), "Edit Text");
}

// The track may be null, when there is none to name; the sentence then falls back to general
// wording.
TEST(LockedRefusal, namesTheTrack)
{
    Track music = make::track(TrackKind::audio, "Music");
    EXPECT_EQ(windowSentence(lockedRefusal(&music)),
              "Music is locked. Unlock it from its header, panel or context menu to edit it.");
    EXPECT_EQ(windowSentence(lockedRefusal(nullptr)),
              "This track is locked. Unlock it from its header, panel or context menu to edit it.");
}

// Setting an empty action over an empty one still counts as a change, twice here, so listeners
// hear of an error even when it brings the same action as the last. Messages do not queue: the
// second takes the place of the first.
TEST_F(EditorTest, AnErrorActionAlwaysNotifiesAndAMessageReplacesTheLast)
{
    QSignalSpy actionChanged(&state.errorAction, &ObservedSignals::changed);
    state.errorAction.set(std::nullopt);
    state.errorAction.set(std::nullopt);
    EXPECT_EQ(actionChanged.count(), 2);
    state.errorMessage.set("First");
    state.errorMessage.set("Second");
    EXPECT_EQ(state.errorMessage(), "Second");
}

} // namespace

namespace {

// A 10-second placeholder builds a composition even before any media or the filler is loaded.
Project withPlaceholder(Project project, double length)
{
    // Replaces the clips of the first track, so a second call with another length acts as a trim
    // rather than adding a clip.
    project.tracks[0].clips = {make::placeholder(0, length, QString("Hook"))};
    return project;
}

// Follows the playhead through two commits and their undos. A seek time given with the commit
// decides the position; without one the old position is kept as far as the new length allows.
TEST_F(EditorTest, ARebuildLoadsThePlayerAndTheSeekTimeMovesThePlayhead)
{
    const Project start = state.project();
    state.commitEdit(withPlaceholder(start, 10), "Add Placeholder", 4.0, true);
    ASSERT_TRUE(preview(state).built());
    EXPECT_EQ(preview(state).player.duration(), preview(state).built()->duration);
    EXPECT_EQ(preview(state).player.currentTime(), 4);
    // After a tick the preview's own time must agree with the player's, which already stands at 4.
    preview(state).tick();
    EXPECT_EQ(preview(state).currentTime(), 4);

    // From 3 the playhead has to move, since the next commit cuts the timeline to 2 seconds; it
    // ends at 2, the new end.
    preview(state).seek(3);
    state.commitEdit(withPlaceholder(start, 2), "Trim Clip", std::nullopt, true);
    EXPECT_EQ(preview(state).player.currentTime(), 2)
        << "without a seek time the playhead stays, within the new length";

    state.undo();
    EXPECT_EQ(preview(state).player.duration(), preview(state).built()->duration)
        << "the undo rebuilt, as the edit asked";
    // The length above 2 shows that the 10-second version is loaded again, not the trimmed one.
    EXPECT_GT(preview(state).player.duration(), 2);
    // Takes back the first commit too. The timeline is empty again, so nothing is built and the
    // playhead returns to 0.
    state.undo();
    EXPECT_EQ(preview(state).built(), std::nullopt);
    EXPECT_EQ(preview(state).currentTime(), 0);
}

} // namespace
