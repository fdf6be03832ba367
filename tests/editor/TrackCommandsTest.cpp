/*
 * Runs the track commands against an editor state and checks three things after each: the stored
 * project, the undo steps and the refusal, if there is one. A test usually lays out a project,
 * opens it as a fresh starting point, issues commands by track id and reads the result back
 * through trackAt() and steps(). The volume and opacity commands take a final flag that keeps a
 * gesture open while true; its changes become one undo step when a call passes false. steps()
 * lists the newest step first.
 */
#include "editor/commands/TrackCommands.h"
#include "editor/commands/AddTrackCommand.h"
#include "fixtures/EditorFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// The default project: Video 1 (magnetic) above Audio 1 (free, ducking).
struct TrackCommands : EditorTest
{
    // These initialisers run while the fixture is being constructed, so the base class must
    // already have its project by then. A test that opens a project built from new default tracks
    // reads the ids again.
    QUuid video = trackAt(0).id;
    QUuid audio = trackAt(1).id;
};

struct Switch
{
    const char *label;
    // Returns nothing, so each setter's success is checked inside the lambda. That covers the
    // repeated call too: setting a switch to the value it already has succeeds.
    std::function<void(AppState &, const QUuid &, bool)> set;
    // Reads back the same property that set writes, so one loop body can serve all the switches.
    std::function<bool(const Track &)> read;
    const char *on;
    const char *off;
};

TEST_F(TrackCommands, SwitchesAreNamedByTheNewStateAndAnUnchangedSwitchRegistersNothing)
{
    const QList<Switch> switches {
        {"mute", [](AppState &s, const QUuid &id, bool v) { EXPECT_TRUE(setMuted(s, id, v)); },
         [](const Track &t) { return t.isMuted; }, "Mute Audio 1", "Unmute Audio 1"},
        {"solo", [](AppState &s, const QUuid &id, bool v) { EXPECT_TRUE(setSolo(s, id, v)); },
         [](const Track &t) { return t.isSolo; }, "Solo Audio 1", "Unsolo Audio 1"},
        {"duck", [](AppState &s, const QUuid &id, bool v) { EXPECT_TRUE(setDucks(s, id, v)); },
         [](const Track &t) { return t.ducks; }, "Duck Audio 1", "Stop Ducking Audio 1"},
    };
    for (const Switch &s : switches) {
        SCOPED_TRACE(s.label);
        Project start = state.project();
        // The default audio track already ducks, so switching ducking on would change nothing and
        // leave no step. Starting from false makes the first call a real change.
        start.tracks[1].ducks = false;
        // Opening the project also starts an empty history, so the two steps expected below belong
        // to this switch alone. The tracks are copied from the current project, which keeps the
        // audio id valid.
        open(start);
        s.set(state, audio, true);
        EXPECT_TRUE(s.read(trackAt(1)));
        EXPECT_TRUE(state.isDirty());
        s.set(state, audio, true);
        s.set(state, audio, false);
        EXPECT_FALSE(s.read(trackAt(1)));
        // A switch is a complete edit in itself and must not leave a live change open behind it.
        EXPECT_EQ(state.liveEditSnapshot(), std::nullopt);
        EXPECT_EQ(steps(), QStringList({s.off, s.on})) << "the repeated switch added no step";
    }
}

TEST_F(TrackCommands, ALevelDragIsOneStepAndUndoRestoresTheLevelBeforeIt)
{
    // True as the last argument keeps the drag open. The call with false below stores 0.4 and
    // closes it, giving one step for all three values.
    for (float level : {1.0f, 0.7f})
        EXPECT_TRUE(setTrackVolume(state, audio, level, true));
    EXPECT_FALSE(undo().canUndo()) << "nothing is registered while the drag runs";
    EXPECT_TRUE(state.isDirty()) << "yet the project is unsaved from the first value";
    EXPECT_FLOAT_EQ(trackAt(1).volume, 0.7f) << "each value is stored at once";
    EXPECT_TRUE(setTrackVolume(state, audio, 0.4f, false));
    EXPECT_FLOAT_EQ(trackAt(1).volume, 0.4f);
    EXPECT_TRUE(state.isDirty());
    EXPECT_EQ(steps(), QStringList {"Audio 1 Level"});
    // Undo goes back to 1.0, the level before the drag, and not to 0.7, the last value stored
    // while it ran.
    state.undo();
    EXPECT_FLOAT_EQ(trackAt(1).volume, 1.0f);
}

// The level keeps to the range its refusal names: a value past either end, or not a number, is
// refused and the level stays; the ends themselves are stored.
TEST_F(TrackCommands, LevelsOutsideTheRangeAndNonNumbersAreRefused)
{
    struct Case
    {
        float level;
        float stored;
    };
    const float nan = std::nanf("");
    const float infinite = std::numeric_limits<float>::infinity();
    for (const Case &c :
         {Case {0.0f, 0.0f}, Case {1.5f, 1.5f}, Case {3.0f, 1.0f}, Case {1.5001f, 1.0f}, Case {-0.5f, 1.0f},
          Case {nan, 1.0f}, Case {infinite, 1.0f}, Case {-infinite, 1.0f}}) {
        // Each case starts from a new project at level 1.0. Without this, an accepted 0 or 1.5
        // would carry over and the refused cases could not show that the level stayed.
        open(
            Project {state.project().assets, Project::defaultTracks(), AspectPreset::portrait, std::nullopt});
        audio = trackAt(1).id;
        // Every comparison with NaN is false, so NaN counts as outside without a test of its own.
        // The bounds are inclusive: 1.5 passes and 1.5001 does not.
        const bool inside = c.level >= 0 && c.level <= 1.5f;
        EXPECT_EQ(refusalOf(setTrackVolume(state, audio, c.level, false)),
                  inside ? std::nullopt : std::optional<QString>("volume is 0 to 1.5."))
            << "level " << c.level;
        EXPECT_EQ(trackAt(1).volume, c.stored) << "level " << c.level;
    }
}

TEST_F(TrackCommands, OpacityOutsideTheUnitRangeIsRefused)
{
    struct Case
    {
        double opacity;
        double stored;
        // Also tells whether the value is accepted: an empty list means a refusal is expected. An
        // accepted value equal to the default 1.0 would add no step and so would not fit this
        // table.
        QStringList steps;
    };
    for (const Case &c :
         {Case {1.7, 1.0, {}}, Case {-0.2, 1.0, {}}, Case {0.5, 0.5, {"Video 1 Opacity"}},
          Case {0, 0, {"Video 1 Opacity"}}, Case {std::nan(""), 1.0, {}}, Case {inf, 1.0, {}}}) {
        open(Project {{}, Project::defaultTracks(), AspectPreset::portrait, std::nullopt});
        video = trackAt(0).id;
        EXPECT_EQ(refusalOf(setTrackOpacity(state, video, c.opacity, false)),
                  c.steps.isEmpty() ? std::optional<QString>("opacity is 0 to 1.") : std::nullopt);
        EXPECT_EQ(trackAt(0).opacity, c.stored) << "opacity " << c.opacity;
        EXPECT_EQ(steps(), c.steps) << "opacity " << c.opacity;
    }
}

TEST_F(TrackCommands, OpacityOfAnAudioTrackOrUnknownTrackLeavesEvenAPendingGestureAlone)
{
    // Leaves a level drag open on purpose, so that there is a pending change for the refused
    // commands to disturb.
    EXPECT_TRUE(setTrackVolume(state, audio, 0.5f, true));
    const std::optional<Project> pending = state.liveEditSnapshot();
    const Project during = state.project();
    // The two ids are refused for different reasons, a track of the wrong kind and a track that
    // does not exist, so the result is ignored and only the lack of side effects is compared. The
    // call passes false, which would normally close a gesture; a refused command must not close
    // the one that belongs to the audio track.
    for (const QUuid &id : {audio, QUuid::createUuid()}) {
        (void)setTrackOpacity(state, id, 0.3, false);
        EXPECT_EQ(state.project(), during);
        EXPECT_EQ(state.liveEditSnapshot(), pending) << "the level drag is still under way";
    }
    // If a refused call had closed the drag, its level change would now be an undo step.
    EXPECT_FALSE(undo().canUndo());
}

// Every command but removal says the track has gone; removal goes on to keep audio inside the
// timeline (below), which for this project changes nothing.
TEST_F(TrackCommands, AnUnknownTrackIdIsRefusedAndRegistersNothing)
{
    const QUuid unknown = QUuid::createUuid();
    const Project start = state.project();
    // The braces run all the commands before the first result is compared. The project and history
    // checks after the loop therefore cover their combined effect.
    for (const Result<void> &refused :
         {setMuted(state, unknown, true), setSolo(state, unknown, true), setDucks(state, unknown, false),
          setTrackVolume(state, unknown, 0.2f, false), setTrackOpacity(state, unknown, 0.2, false),
          setHidden(state, unknown, true), setLocked(state, unknown, true),
          setMagnetic(state, unknown, false), renameTrack(state, unknown, "Music"),
          moveTrack(state, unknown, 1)})
        EXPECT_EQ(refusalOf(refused), "Track vanished.");
    EXPECT_TRUE(removeTrack(state, unknown, LockedRemoval::refused));
    EXPECT_EQ(state.project(), start);
    EXPECT_FALSE(undo().canUndo());
    EXPECT_FALSE(state.isDirty());
    EXPECT_EQ(state.liveEditSnapshot(), std::nullopt);
    // The commands hand their refusal back to the caller and do not raise it as an alert
    // themselves.
    EXPECT_EQ(state.errorMessage(), std::nullopt);
}

TEST_F(TrackCommands, RemovingAnUnknownTrackStillKeepsAudioInsideTheTimeline)
{
    Project start = state.project();
    // The clip runs from -1 to 2, so its first second lies before the timeline. Keeping it inside
    // cuts that second off: the start moves to 0 and the source start to 1, which leaves the rest
    // of the sound at the same time as before.
    start.tracks[1].clips = {make::clip(-1, 3)};
    open(start);
    EXPECT_TRUE(removeTrack(state, QUuid::createUuid(), LockedRemoval::allowed));
    ASSERT_EQ(trackAt(1).clips.size(), 1);
    EXPECT_EQ(trackAt(1).clips[0].timelineStart, 0);
    EXPECT_EQ(trackAt(1).clips[0].sourceStart, 1);
    // No track matches the id, so the step has no track name to show. It is registered because the
    // audio clip did change.
    EXPECT_EQ(steps(), QStringList {"Delete Track"});
}

TEST_F(TrackCommands, LockedTracksTakeEveryTrackCommand)
{
    // A lock does not stop commands that act on the track as a whole. Removal is the exception
    // that depends on the caller, which is why it is given LockedRemoval::allowed here.
    Project start = state.project();
    start.tracks[0].isLocked = true;
    start.tracks[1].isLocked = true;
    open(start);
    EXPECT_TRUE(setMuted(state, audio, true));
    EXPECT_TRUE(setTrackVolume(state, audio, 0.5f, false));
    EXPECT_TRUE(setTrackOpacity(state, video, 0.5, false));
    EXPECT_TRUE(setMagnetic(state, video, false));
    EXPECT_TRUE(renameTrack(state, video, "Locked"));
    EXPECT_TRUE(removeTrack(state, audio, LockedRemoval::allowed));
    // Steps keep the name the track had when the command ran, so the steps before the rename still
    // say "Video 1".
    EXPECT_EQ(steps(),
              QStringList({"Delete Audio 1", "Rename Track", "Make Video 1 Free", "Video 1 Opacity",
                           "Audio 1 Level", "Mute Audio 1"}));
    EXPECT_EQ(state.errorMessage(), std::nullopt);
}

TEST_F(TrackCommands, RenamingTrimsSpacesAndTabsButNotLineBreaks)
{
    struct Case
    {
        QString name;
        QString stored;
        bool step;
        // Separate from step, because a name can be accepted without a step: " Video 1 " trims to
        // the current name, so nothing changes and nothing is refused.
        bool refused = false;
    };
    for (const Case &c : {Case {"  Music\t", "Music", true}, Case {"   ", "Video 1", false, true},
                          Case {"\t \t", "Video 1", false, true}, Case {"", "Video 1", false, true},
                          Case {"Music\n", "Music\n", true}, Case {" Video 1 ", "Video 1", false}}) {
        open(Project {{}, Project::defaultTracks(), AspectPreset::portrait, std::nullopt});
        EXPECT_EQ(refusalOf(renameTrack(state, trackAt(0).id, c.name)),
                  c.refused ? std::optional<QString>("A track needs a name.") : std::nullopt)
            << c.name.toStdString();
        EXPECT_EQ(trackAt(0).name, c.stored) << c.name.toStdString();
        EXPECT_EQ(steps(), c.step ? QStringList {"Rename Track"} : QStringList {}) << c.name.toStdString();
    }
}

TEST_F(TrackCommands, AddingATrackGoesToTheKindsPlaceAndBecomesActive)
{
    struct Case
    {
        TrackKind kind;
        // Empty puts the track at the default place for its kind: text and subtitles at the top,
        // video after Video 1, audio at the end. A given index is used as it stands, but 99 is
        // brought back to 2, the end of the list.
        std::optional<qsizetype> at;
        qsizetype index;
        // Numbers count tracks of the same kind, whatever their position: the audio track inserted
        // at index 0 is still "Audio 2".
        QString name;
        QString step;
    };
    for (const Case &c : {Case {TrackKind::text, {}, 0, "Text 1", "Add Text Track"},
                          Case {TrackKind::subtitles, {}, 0, "Subtitles 1", "Add Subtitles Track"},
                          Case {TrackKind::video, {}, 1, "Video 2", "Add Video Track"},
                          Case {TrackKind::audio, {}, 2, "Audio 2", "Add Audio Track"},
                          Case {TrackKind::audio, 0, 0, "Audio 2", "Add Audio Track"},
                          Case {TrackKind::video, 99, 2, "Video 2", "Add Video Track"}}) {
        open(Project {{}, Project::defaultTracks(), AspectPreset::portrait, std::nullopt});
        const QUuid added = addTrack(state, NewTrack {c.kind, c.at});
        ASSERT_EQ(state.project().tracks.size(), 3);
        EXPECT_EQ(trackAt(c.index).id, added) << c.name.toStdString();
        EXPECT_EQ(trackAt(c.index).name, c.name);
        EXPECT_EQ(state.activeTrack(), added);
        EXPECT_EQ(steps(), QStringList {c.step});
    }
}

TEST_F(TrackCommands, MakingATrackMagneticPacksItsClipsFromZero)
{
    Project start = state.project();
    const QUuid free = start.addTrack(TrackKind::video, QString("B-roll"));
    // The clips cover 2 to 4 and 6 to 7. Packing removes both gaps, so the first starts at 0 and
    // the second at 2, where the first now ends.
    start.track(free)->clips = {make::clip(2, 2), make::clip(6, 1)};
    open(start);
    EXPECT_TRUE(setMagnetic(state, free, true));
    const Track &packed = *state.project().track(free);
    ASSERT_EQ(packed.clips.size(), 2);
    EXPECT_EQ(packed.clips[0].timelineStart, 0);
    EXPECT_EQ(packed.clips[1].timelineStart, 2);
    EXPECT_TRUE(packed.isMagnetic);
    EXPECT_TRUE(setMagnetic(state, free, false));
    EXPECT_EQ(steps(), QStringList({"Make B-roll Free", "Make B-roll Magnetic"}));
}

TEST_F(TrackCommands, TheLastTrackCannotBeRemoved)
{
    Project single = state.project();
    single.tracks.removeLast();
    open(single);
    // The unknown id gets the same refusal as the real one, so the number of tracks is checked
    // before the id is looked up. With two tracks an unknown id is accepted, as the tests above
    // show.
    for (const QUuid &id : {video, QUuid::createUuid()}) {
        state.errorMessage.set(std::nullopt);
        EXPECT_EQ(refusalOf(removeTrack(state, id, LockedRemoval::allowed)),
                  "A project needs at least one track.");
        EXPECT_EQ(state.project(), single);
    }
    EXPECT_FALSE(undo().canUndo());
}

// Each refusal leaves the project and history as they were and opens no live change. A locked
// track's removal is refused where the caller asks for that (the command line).
TEST_F(TrackCommands, RefusalsSayWhyAndChangeNothing)
{
    using Command = std::function<Result<void>(AppState &, const Project &)>;
    // The kind must exist in the project, since the result of the search is dereferenced without a
    // check.
    const auto idOf = [](const Project &project, TrackKind kind) {
        return std::ranges::find(project.tracks, kind, &Track::kind)->id;
    };
    const auto opacity = [idOf](TrackKind kind, double value) -> Command {
        // Captures by value, because the returned command runs after this call has ended and its
        // parameters are gone.
        return [=](AppState &s, const Project &p) { return setTrackOpacity(s, idOf(p, kind), value, false); };
    };
    // The text track added below sits at the top, so it is the one kept here and the refusal names
    // "Text 1".
    const auto lockedAlone = [](Project &p) {
        p.tracks = {p.tracks.first()};
        p.tracks[0].isLocked = true;
    };
    // Some rows break two rules at once to fix the order of the checks. A text track with opacity
    // 2 is refused for its kind, not its range, and a locked last track is refused for its lock
    // first, unless removing locked tracks is allowed.
    const struct
    {
        const char *label;
        std::function<void(Project &)> arrange;
        Command command;
        Error refusal;
    } cases[] = {
        {"hiding an audio track",
         {},
         [idOf](AppState &s, const Project &p) { return setHidden(s, idOf(p, TrackKind::audio), true); },
         {"Audio tracks cannot be hidden; mute them instead."}},
        {"opacity of an audio track",
         {},
         opacity(TrackKind::audio, 0.5),
         {"Only video tracks have an opacity."}},
        {"opacity of a text track, out of range too",
         {},
         opacity(TrackKind::text, 2),
         {"Only video tracks have an opacity."}},
        {"opacity above 1", {}, opacity(TrackKind::video, 1.2), {"opacity is 0 to 1."}},
        {"opacity below 0", {}, opacity(TrackKind::video, -0.1), {"opacity is 0 to 1."}},
        {"opacity that is not a number", {}, opacity(TrackKind::video, std::nan("")), {"opacity is 0 to 1."}},
        {"removing a locked track where that is refused", [](Project &p) { p.tracks[2].isLocked = true; },
         [idOf](AppState &s, const Project &p) {
             return removeTrack(s, idOf(p, TrackKind::audio), LockedRemoval::refused);
         },
         Error {refusal::TrackLocked {"Audio 1", "a1"}}},
        {"removing the last track, locked, where that is refused", lockedAlone,
         [](AppState &s, const Project &p) { return removeTrack(s, p.tracks[0].id, LockedRemoval::refused); },
         Error {refusal::TrackLocked {"Text 1", "t1"}}},
        {"removing the last track, locked, where that is allowed",
         lockedAlone,
         [](AppState &s, const Project &p) { return removeTrack(s, p.tracks[0].id, LockedRemoval::allowed); },
         {"A project needs at least one track."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Project start {{}, Project::defaultTracks(), AspectPreset::portrait, std::nullopt};
        // Adding the text track at index 0 moves the audio track to index 2, the index used by the
        // row that locks it.
        start.addTrack(TrackKind::text);
        // Rows with {} hold an empty std::function, and calling one would throw.
        if (c.arrange)
            c.arrange(start);
        open(start);
        // The command looks up its ids in start, which works because the opened project has the
        // same tracks.
        const Result<void> refused = c.command(state, start);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error(), c.refusal);
        EXPECT_EQ(state.project(), start);
        EXPECT_EQ(state.liveEditSnapshot(), std::nullopt);
        EXPECT_EQ(steps(), QStringList {});
    }
}

TEST_F(TrackCommands, RemovingATrackDropsItsSelectedClipAndHandsTheActiveTrackOn)
{
    Project start = state.project();
    const Clip held = make::clip(0, 2);
    // Has to come before the text track is added, while index 1 is still the audio track.
    start.tracks[1].clips = {held};
    start.addTrack(TrackKind::text);
    open(start);
    state.selection.set(held.id);
    state.activeTrack.set(audio);
    EXPECT_TRUE(removeTrack(state, audio, LockedRemoval::allowed));
    EXPECT_EQ(state.selection(), std::nullopt);
    EXPECT_EQ(state.activeTrack(), trackAt(0).id) << "the first remaining track, the text track";
    EXPECT_EQ(state.project().tracks.size(), 2);
    EXPECT_EQ(steps(), QStringList {"Delete Audio 1"});
    // One undo brings back the track together with its clip, in its old position.
    state.undo();
    EXPECT_EQ(state.project(), start);
}

} // namespace
