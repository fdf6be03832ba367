/*
 * Runs the clip commands against an editor state and checks what they leave behind. A test
 * typically builds a project, opens it, sets the selection and playhead that the command reads,
 * calls the command and then compares clip spans, selection, playhead and the names of the undo
 * steps. Commands answer with a result: a refusal carries a message, while a command with nothing
 * to do succeeds and records no step. Opening a project starts the list of steps afresh, so a loop
 * over cases reopens one before it counts them. The clipboard outlives an opening, which the paste
 * tests use to carry a clip from one project to another.
 */
#include "editor/EditorMedia.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/SheetState.h"
#include "fixtures/EditorFixture.h"

#include "media/Preview.h"
#include "media/clips/ClipCommands.h"
#include "viewer/PlayerController.h"

#include <cmath>
#include <limits>

namespace {

// Numbers that are not finite are fed to the slip, nudge and framing commands, which must leave
// the clip as it was instead of clamping them.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// Compared letter for letter with the refusal. It names the track, so it fits only tests where the
// locked one is still called Video 1.
const QString lockedVideo1
    = "Video 1 is locked. Unlock it from its header, panel or context menu to edit it.";

// Starts from the default tracks with Video 1 made free or kept magnetic and holding `clips`.
struct ClipCommands : EditorTest
{
    // Ids taken from the first two tracks as the fixture is built. They go on naming the same
    // tracks when a test puts another track above them and the indexes shift.
    QUuid video = trackAt(0).id;
    QUuid audio = trackAt(1).id;

    // Changes a copy of the current project and opens that. The flags are set before normalize
    // runs, so on a magnetic track clips that all start at 0 come out packed end to end: lengths 4
    // and 6 given at 0 become 0 to 4 and 4 to 10.
    void openVideo(ClipList clips, bool magnetic = false, bool locked = false)
    {
        Project start = state.project();
        start.tracks[0].isMagnetic = magnetic;
        start.tracks[0].isLocked = locked;
        start.tracks[0].clips = std::move(clips);
        start.tracks[0].normalize();
        open(start, true);
    }

    // Splitting and deleting depend on both the playhead and the selection, so the tests set them
    // together, after the project is open.
    void selectAt(double playhead, const std::optional<QUuid> &clip)
    {
        preview(state).seek(playhead);
        state.selection.set(clip);
    }

    // Pairs hold start and end on the timeline, while make::clip takes a start and a length:
    // make::clip(1, 5) reads here as {1, 6}.
    QList<std::pair<double, double>> spans(qsizetype track) const
    {
        QList<std::pair<double, double>> result;
        for (const Clip &c : trackAt(track).clips)
            result.append({c.timelineStart, c.end()});
        return result;
    }
};

using Spans = QList<std::pair<double, double>>;

// The cut at 3 falls 2 seconds into a clip that starts at 1, so the right half begins at 2 in its
// source. The playhead stays on the cut.
TEST_F(ClipCommands, SplittingTheSelectedClipKeepsItsIdOnTheLeftAndSelectsTheRight)
{
    const Clip clip = make::clip(1, 5);
    openVideo({clip});
    selectAt(3, clip.id);
    ASSERT_TRUE(splitAtPlayhead(state));
    EXPECT_EQ(spans(0), Spans({{1, 3}, {3, 6}}));
    EXPECT_EQ(trackAt(0).clips[0].id, clip.id);
    EXPECT_EQ(state.selection(), trackAt(0).clips[1].id);
    EXPECT_EQ(trackAt(0).clips[1].sourceStart, 2);
    EXPECT_EQ(preview(state).player.currentTime(), 3);
    EXPECT_EQ(steps(), QStringList {"Split Clip"});
}

// The command returns its refusal, which the window leaves unsaid.
TEST_F(ClipCommands, ASplitTooCloseToAnEdgeIsRefusedQuietly)
{
    const Clip clip = make::clip(1, 5);
    openVideo({clip});
    // The first two points lie 0.05 s inside the clip's edges at 1 and 6, and the third lies
    // before the clip. None of them may cut it.
    for (double playhead : {1.05, 5.95, 0.5}) {
        selectAt(playhead, clip.id);
        // A split that went through would give an empty string here and fail the comparison, so
        // one check covers both outcomes.
        const Result<void> split = splitAtPlayhead(state);
        EXPECT_EQ(split ? QString() : split.error().message, QStringLiteral("Could not split there."))
            << playhead;
    }
    EXPECT_EQ(spans(0), Spans({{1, 6}}));
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(state.errorMessage(), std::nullopt);
}

// The playhead at 6 is where the selected clip ends, so there is nothing of it to cut. The clip on
// the active track runs from 4 to 10 and is cut there instead.
TEST_F(ClipCommands, AtTheSelectedClipsEndTheSplitGoesToTheActiveTrack)
{
    Project start = state.project();
    // Index 0 puts the new track on top, which moves Video 1 to index 1 for the rest of the test.
    const QUuid upper = start.addTrack(TrackKind::video, QString("Upper"), 0);
    const Clip selected = make::clip(1, 5);
    const Clip below = make::clip(4, 6);
    start.track(upper)->clips = {selected};
    start.tracks[1].isMagnetic = false;
    start.tracks[1].clips = {below};
    open(start, true);
    state.activeTrack.set(start.tracks[1].id);
    selectAt(6, selected.id);
    ASSERT_TRUE(splitAtPlayhead(state));
    EXPECT_EQ(spans(0), Spans({{1, 6}}));
    EXPECT_EQ(spans(1), Spans({{4, 6}, {6, 10}}));
}

TEST_F(ClipCommands, DeletingKeepsThePlayheadUnlessTheTimelineGotShorter)
{
    struct Case
    {
        int deleted;
        double playhead;
        double after;
    };
    // The two clips fill 0 to 10. Without the second the timeline ends at 4, so a playhead at 8 is
    // pulled back to 4. Without the first, the other closes up to 0 to 6 and a playhead at 2 can
    // stay.
    for (const Case &c : {Case {1, 8, 4}, Case {0, 2, 2}}) {
        const ClipList clips {make::clip(0, 4), make::clip(0, 6)};
        openVideo(clips, true);
        selectAt(c.playhead, clips[c.deleted].id);
        EXPECT_TRUE(deleteSelection(state));
        EXPECT_EQ(spans(0), Spans({{0, c.deleted == 1 ? 4.0 : 6.0}}));
        EXPECT_EQ(preview(state).player.currentTime(), c.after) << "deleting clip " << c.deleted;
        EXPECT_EQ(state.selection(), std::nullopt);
        EXPECT_EQ(steps(), QStringList {"Delete"});
    }
}

// The track is locked throughout, yet the refusal appears only once the selection names a real
// clip. No selection and an id that no clip has both pass without a message.
TEST_F(ClipCommands, DeletingOnALockedTrackSaysSoAndNothingSelectedDoesNothing)
{
    const Clip clip = make::clip(0, 4);
    openVideo({clip}, false, true);
    EXPECT_EQ(refusalOf(deleteSelection(state)), std::nullopt);
    state.selection.set(QUuid::createUuid());
    EXPECT_EQ(refusalOf(deleteSelection(state)), std::nullopt);
    state.selection.set(clip.id);
    EXPECT_EQ(refusalOf(deleteSelection(state)), lockedVideo1);
    EXPECT_EQ(spans(0), Spans({{0, 4}}));
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(ClipCommands, WithACaptionBarAndAClipSelectedDeleteTakesOnlyTheBar)
{
    const Clip clip = make::clip(0, 4);
    Project start = state.project();
    start.tracks[0].clips = {clip};
    const CaptionBar first = make::bar(0, 1, "one");
    // The subtitle track goes in front, so the video track with the selected clip is at index 1 in
    // the checks below.
    start.tracks.prepend(make::subtitles("Subtitles", {first, make::bar(1, 2, "two")}));
    open(start);
    state.selection.set(clip.id);
    // Both selections are set at once. The bar wins, and the clip stays both on its track and
    // selected.
    state.selectedCaption.set(first.id);
    EXPECT_TRUE(deleteSelection(state));
    EXPECT_EQ(trackAt(0).subtitles->bars.size(), 1);
    EXPECT_EQ(trackAt(1).clips.size(), 1);
    EXPECT_EQ(state.selection(), clip.id);
    EXPECT_EQ(steps(), QStringList {"Delete Subtitle"});
}

// A clip on an audio track counts as having sound even when its media is not loaded. One on a
// video track counts only if its media is loaded and has a sound track. Slots, texts and ids
// without a clip never count.
TEST_F(ClipCommands, ClipsHaveSoundOfTheirOwnByTrackKindAndLoadedMedia)
{
    const MediaAsset withSound = importFixture(state, "landscape.mp4");
    const MediaAsset silent = importFixture(state, "silent.mp4");
    Clip slot = make::placeholder(0, 2, QString("Hook"));
    Clip words = make::text(0, 2);
    const Clip loudVideo = make::clip(withSound.id, 2, 2);
    const Clip silentVideo = make::clip(silent.id, 4, 2);
    const Clip unloadedVideo = make::clip(6, 2);
    const Clip unloadedSound = make::clip(0, 2);
    Project start = state.project();
    start.tracks[0].clips = {slot, loudVideo, silentVideo, unloadedVideo};
    start.tracks[1].clips = {unloadedSound};
    const QUuid texts = start.addTrack(TrackKind::text);
    start.track(texts)->clips = {words};
    open(start);

    struct Case
    {
        const char *label;
        std::optional<QUuid> selected;
        bool hasAudio;
    };
    for (const Case &c : {Case {"nothing", std::nullopt, false},
                          Case {"a stale id", QUuid::createUuid(), false}, Case {"a slot", slot.id, false},
                          Case {"a text", words.id, false}, Case {"a video with sound", loudVideo.id, true},
                          Case {"a video without sound", silentVideo.id, false},
                          Case {"a video not loaded", unloadedVideo.id, false},
                          Case {"an audio clip not loaded", unloadedSound.id, true}}) {
        state.selection.set(c.selected);
        EXPECT_EQ(selectedClipHasAudio(state), c.hasAudio) << c.label;
    }
}

// A slot, a text, a still and an unknown id are passed over without a refusal, and neither the
// sheet nor the selection changes. A movie on a locked track is refused aloud. Only the free movie
// opens the sheet.
TEST_F(ClipCommands, TheRangeSheetOpensForMovieAndSoundClipsOnly)
{
    Project start = state.project();
    MediaAsset photo {QUuid::createUuid(), {}, {}, MediaKind::image, 60, "Photo.jpg"};
    start.assets.insert(photo.id, photo);
    Clip slot = make::placeholder(0, 2, QString("Hook"));
    Clip words = make::text(2, 2);
    const Clip still = make::clip(photo.id, 4, 2);
    const Clip movie = make::clip(6, 2);
    const Clip lockedMovie = make::clip(0, 2);
    start.tracks[0].isMagnetic = false;
    // The text sits on the video track beside the movie, so the clip itself has to be told apart;
    // the kind of its track would not do.
    start.tracks[0].clips = {slot, words, still, movie};
    start.tracks[1].isLocked = true;
    start.tracks[1].clips = {lockedMovie};
    open(start, true);
    for (const QUuid &id : {slot.id, words.id, still.id, QUuid::createUuid()}) {
        EXPECT_TRUE(editRange(state, id));
        EXPECT_EQ(sheetState(state).rangeEditClip(), std::nullopt);
        EXPECT_EQ(state.selection(), std::nullopt);
    }
    EXPECT_EQ(refusalOf(editRange(state, lockedMovie.id)),
              "Audio 1 is locked. Unlock it from its header, panel or context menu to edit it.");
    EXPECT_EQ(sheetState(state).rangeEditClip(), std::nullopt);
    // This clip opens the sheet although the test loads no media for it. Opening also selects the
    // clip and makes its track active.
    EXPECT_TRUE(editRange(state, movie.id));
    EXPECT_EQ(sheetState(state).rangeEditClip(), movie.id);
    EXPECT_EQ(state.selection(), movie.id);
    EXPECT_EQ(state.activeTrack(), video) << "selected as a click selects";
}

// The clip shows 2 s of a 10 s source, from 1 to 3, so its source can start at 8 at the latest: a
// slip to 50 lands there. A move of 0.0004 is dropped and one of 0.001 is kept. Infinity is
// ignored, not clamped to 8.
TEST_F(ClipCommands, SlippingMovesTheSourceByMoreThanTheToleranceOnly)
{
    struct Case
    {
        double to;
        bool locked;
        double sourceStart;
        QStringList steps;
    };
    for (const Case &c : {Case {1.0004, false, 1, {}}, Case {1.001, false, 1.001, {"Edit Range"}},
                          Case {nan, false, 1, {}}, Case {inf, false, 1, {}}, Case {-inf, false, 1, {}},
                          Case {3, true, 1, {}}, Case {50, false, 8, {"Edit Range"}}}) {
        Project start = state.project();
        MediaAsset source {QUuid::createUuid(), {}, {}, MediaKind::video, 10, "Long.mov"};
        start.assets.insert(source.id, source);
        Clip clip = make::clip(source.id, 4, 2);
        clip.sourceStart = 1;
        clip.sourceEnd = 3;
        start.tracks[0].isMagnetic = false;
        start.tracks[0].isLocked = c.locked;
        start.tracks[0].clips = {clip};
        open(start, true);
        // Parked away from the clip, so the check below can tell whether the playhead moved: a
        // slip that took effect sends it to the clip's start at 4, and one that did nothing leaves
        // it at 0.5.
        preview(state).seek(0.5);
        const Result<void> slipped = slipClip(state, clip.id, c.to);
        EXPECT_EQ(slipped ? QString() : slipped.error().message,
                  c.locked ? lockedRefusal(&start.tracks[0]).message : QString())
            << "slip to " << c.to;
        // The length on the timeline is not checked here, only where the source starts; the small
        // tolerance allows for rounding in the sum.
        EXPECT_NEAR(trackAt(0).clips[0].sourceStart, c.sourceStart, 1e-12) << "slip to " << c.to;
        EXPECT_EQ(steps(), c.steps) << "slip to " << c.to;
        EXPECT_EQ(preview(state).player.currentTime(), c.steps.isEmpty() ? 0.5 : 4.0) << "slip to " << c.to;
        EXPECT_EQ(state.errorMessage(), std::nullopt);
    }
}

// The new clip takes the place, source range and level of the picture's sound, and the picture is
// muted in return. That way the sound is not heard twice.
TEST_F(ClipCommands, DetachingPutsTheSoundOnANewTrackThatDoesNotDuck)
{
    MediaAsset beach = importFixture(state, "landscape.mp4");
    beach.displayName = "Beach.mov";
    Clip clip = make::clip(beach.id, 1, 1.5);
    clip.sourceStart = 0.25;
    clip.sourceEnd = 1.75;
    clip.volume = 0.8f;
    Project start = state.project();
    // Stored under the id the import gave it, the changed record supplies the display name that
    // the new track is called after.
    start.assets.insert(beach.id, beach);
    start.tracks[0].isMagnetic = false;
    start.tracks[0].clips = {clip};
    open(start, true);
    state.selection.set(clip.id);
    // Read beforehand because detaching selects the new clip, and that selection must not take the
    // active track along with it.
    const QUuid active = *state.activeTrack();
    EXPECT_TRUE(detachAudio(state));

    ASSERT_EQ(state.project().tracks.size(), 3);
    const Track &sound = trackAt(2);
    EXPECT_EQ(sound.kind, TrackKind::audio);
    EXPECT_EQ(sound.name, "Audio · Beach.mov");
    EXPECT_FALSE(sound.ducks);
    EXPECT_FALSE(sound.isMagnetic);
    ASSERT_EQ(sound.clips.size(), 1);
    const Clip &detached = sound.clips[0];
    EXPECT_NE(detached.id, clip.id);
    EXPECT_EQ(detached.assetID, beach.id);
    EXPECT_EQ(detached.timelineStart, 1);
    EXPECT_EQ(detached.sourceStart, 0.25);
    EXPECT_EQ(detached.sourceEnd, 1.75);
    EXPECT_FLOAT_EQ(detached.volume, 0.8f);
    EXPECT_FLOAT_EQ(trackAt(0).clips[0].volume, 0);
    EXPECT_EQ(state.selection(), detached.id);
    EXPECT_EQ(state.activeTrack(), active);

    // The first detach left this clip at volume 0. Copying that level would make a silent track,
    // so the second one starts at 1. Nothing stops a clip from being detached twice or two tracks
    // from sharing a name.
    state.selection.set(clip.id);
    EXPECT_TRUE(detachAudio(state));
    ASSERT_EQ(state.project().tracks.size(), 4);
    EXPECT_FLOAT_EQ(trackAt(3).clips[0].volume, 1) << "a muted clip detaches at full level";
    EXPECT_EQ(trackAt(3).name, "Audio · Beach.mov");
    EXPECT_EQ(steps(), QStringList({"Detach Audio", "Detach Audio"}));
}

// Four clips that cannot be detached: a slot, a movie whose media has no sound, a movie whose
// media is not loaded, and a clip that is already on an audio track. The command succeeds without
// touching the project or showing an error.
TEST_F(ClipCommands, DetachNeedsAnUnlockedVideoClipWhoseLoadedMediaHasSound)
{
    const MediaAsset silent = importFixture(state, "silent.mp4");
    const MediaAsset loud = importFixture(state, "landscape.mp4");
    Clip slot = make::placeholder(0, 2, QString("Hook"));
    const Clip quiet = make::clip(silent.id, 2, 2);
    const Clip unloaded = make::clip(4, 2);
    const Clip onAudio = make::clip(loud.id, 0, 2);
    Project start = state.project();
    start.tracks[0].isMagnetic = false;
    start.tracks[0].clips = {slot, quiet, unloaded};
    start.tracks[1].clips = {onAudio};
    open(start);
    for (const QUuid &id : {slot.id, quiet.id, unloaded.id, onAudio.id}) {
        state.selection.set(id);
        EXPECT_TRUE(detachAudio(state));
    }
    EXPECT_EQ(state.project(), start);
    EXPECT_EQ(state.errorMessage(), std::nullopt);

    Project locked = start;
    // This clip could be detached but for the lock, so the refusal can come from nothing else. It
    // starts at 6, where the clip before it ends.
    const Clip lockedLoud = make::clip(loud.id, 6, 2);
    locked.tracks[0].clips.append(lockedLoud);
    locked.tracks[0].isLocked = true;
    open(locked);
    state.selection.set(lockedLoud.id);
    EXPECT_EQ(refusalOf(detachAudio(state)), lockedVideo1);
    EXPECT_EQ(state.project(), locked);
}

TEST_F(ClipCommands, PasteAvoidsLockedTracksAndAddsOneInTheSameStepWhenAllAreLocked)
{
    const Clip clip = make::clip(0, 2);
    Project start = state.project();
    start.tracks[0].clips = {clip};
    const QUuid second = start.addTrack(TrackKind::video, QString("Video 2"));
    open(start);
    state.selection.set(clip.id);
    // Copied once and pasted twice, after two further projects have been opened.
    copySelection(state);

    Project locked = start;
    locked.tracks[0].isLocked = true;
    open(locked);
    // The active track is the locked one, so the paste has to look past it and lands on Video 2.
    state.activeTrack.set(video);
    EXPECT_TRUE(paste(state));
    ASSERT_EQ(state.project().track(second)->clips.size(), 1);
    const QUuid pasted = state.project().track(second)->clips[0].id;
    EXPECT_NE(pasted, clip.id);
    EXPECT_EQ(state.selection(), pasted);
    EXPECT_EQ(state.activeTrack(), video) << "pasting does not move the active track";

    // With no unlocked track left the paste makes one, the fourth. Track and clip share a single
    // step; split in two, the one undo below would leave an empty track behind.
    Project allLocked = start;
    for (Track &t : allLocked.tracks)
        t.isLocked = true;
    open(allLocked);
    EXPECT_TRUE(paste(state));
    ASSERT_EQ(state.project().tracks.size(), 4);
    EXPECT_EQ(trackAt(2).name, "Video 3");
    EXPECT_EQ(trackAt(2).clips.size(), 1);
    EXPECT_EQ(steps(), QStringList {"Paste"});
    state.undo();
    EXPECT_EQ(state.project(), allLocked) << "one undo removes the clip and the track made for it";
}

// The blocking clip covers 4 to 7. From 5.5 a 2 s clip could start at 2 or at 7, and 7 is nearer.
// From 0.5 the nearest place is 2, where the gap up to 4 is exactly long enough.
TEST_F(ClipCommands, PasteGoesToTheNearestFreeStartAndEveryPasteIsANewClip)
{
    const Clip copied = make::clip(0, 2);
    const Clip blocking = make::clip(4, 3);
    openVideo({copied, blocking});
    state.selection.set(copied.id);
    copySelection(state);
    preview(state).seek(5.5);
    EXPECT_TRUE(paste(state));
    preview(state).seek(0.5);
    EXPECT_TRUE(paste(state));
    EXPECT_EQ(spans(0), Spans({{0, 2}, {2, 4}, {4, 7}, {7, 9}}))
        << "inside the blocking clip the end of it is nearest; near the start, the gap before it";
    // A set drops repeats, so four entries mean that neither paste reused an id.
    QSet<QUuid> ids;
    for (const Clip &c : trackAt(0).clips)
        ids.insert(c.id);
    EXPECT_EQ(ids.size(), 4);
    EXPECT_EQ(steps(), QStringList({"Paste", "Paste"}));
}

// The clipboard carries the media record along with the clip. Pasting adds it to a project that
// lacks it, in the same step as the clip, so one undo takes both away again.
TEST_F(ClipCommands, APastedClipBringsItsMediaIntoAProjectWithoutIt)
{
    const MediaAsset movie {QUuid::createUuid(), {}, {}, MediaKind::video, 2, "Beach.mov"};
    Project source = state.project();
    source.assets.insert(movie.id, movie);
    const Clip clip = make::clip(movie.id, 0, 2);
    source.tracks[0].clips = {clip};
    open(source);
    state.selection.set(clip.id);
    copySelection(state);

    const Project other {{}, Project::defaultTracks(), AspectPreset::portrait, std::nullopt};
    open(other);
    EXPECT_TRUE(paste(state));
    EXPECT_EQ(state.project().assets.value(movie.id), movie);
    EXPECT_EQ(trackAt(0).clips.size(), 1);
    state.undo();
    EXPECT_EQ(state.project(), other);

    // Same id but another name: a paste that overwrote the record would undo the rename.
    MediaAsset renamedHere = movie;
    renamedHere.displayName = "Renamed.mov";
    Project holding = other;
    holding.assets.insert(movie.id, renamedHere);
    open(holding);
    EXPECT_TRUE(paste(state));
    EXPECT_EQ(state.project().assets.value(movie.id).displayName, "Renamed.mov")
        << "the project's own record is kept";
}

TEST_F(ClipCommands, CopyTakesAnyClipIncludingOneOnALockedTrackAndPasteNeedsOne)
{
    // Nothing has been copied yet, so this paste succeeds without leaving a step.
    EXPECT_TRUE(paste(state));
    EXPECT_FALSE(undo().canUndo());
    Clip slot = make::placeholder(0, 2, QString("Hook"));
    // The track is both magnetic and locked, and copying still works because it only reads: no
    // undo step, and the project does not become dirty. A slot has no media, so the clipboard
    // holds no asset.
    openVideo({slot}, true, true);
    state.selection.set(slot.id);
    copySelection(state);
    ASSERT_TRUE(state.clipboard());
    EXPECT_EQ(state.clipboard()->clip, slot);
    EXPECT_EQ(state.clipboard()->kind, TrackKind::video);
    EXPECT_EQ(state.clipboard()->asset, std::nullopt);
    EXPECT_FALSE(undo().canUndo());
    EXPECT_FALSE(state.isDirty());
}

// The copy goes in at 2, directly after its original, and pushes the next clip from 2 to 4. The
// copy, not the original, ends up selected.
TEST_F(ClipCommands, DuplicatingOnAMagneticTrackInsertsTheCopyAfterTheClip)
{
    const Clip a = make::clip(0, 2);
    const Clip b = make::clip(0, 3);
    openVideo({a, b}, true);
    state.selection.set(a.id);
    EXPECT_TRUE(duplicateSelection(state));
    EXPECT_EQ(spans(0), Spans({{0, 2}, {2, 4}, {4, 7}}));
    EXPECT_EQ(trackAt(0).clips[0].id, a.id);
    EXPECT_EQ(trackAt(0).clips[2].id, b.id);
    EXPECT_EQ(state.selection(), trackAt(0).clips[1].id);
    EXPECT_EQ(steps(), QStringList {"Duplicate"});
}

// The command names the copy it made, so a caller that names its clip needs no selection to learn
// it: the person's selection stays where it was.
TEST_F(ClipCommands, DuplicatingANamedClipReturnsTheCopyAndLeavesTheSelection)
{
    const Clip a = make::clip(0, 2);
    const Clip b = make::clip(0, 3);
    openVideo({a, b}, true);
    state.selection.set(b.id);
    const Result<std::optional<QUuid>> copy = duplicateClip(state, a.id);
    // Two questions in one: did the command succeed, and did it name a copy? Both must hold before
    // the double dereference below.
    ASSERT_TRUE(copy && *copy);
    EXPECT_EQ(trackAt(0).clips[1].id, **copy);
    EXPECT_EQ(state.selection(), b.id);
    EXPECT_EQ(steps(), QStringList {"Duplicate"});
}

// The gap from 2 to 3 is only 1 s, too short for a 2 s copy, so it goes behind the blocking clip
// and starts at 4. On a free track the blocking clip does not give way.
TEST_F(ClipCommands, DuplicatingOnAFreeTrackTakesTheNearestRoomAfterTheClip)
{
    const Clip a = make::clip(0, 2);
    const Clip blocking = make::clip(3, 1);
    openVideo({a, blocking});
    state.selection.set(a.id);
    EXPECT_TRUE(duplicateSelection(state));
    EXPECT_EQ(spans(0), Spans({{0, 2}, {3, 4}, {4, 6}}));
}

TEST_F(ClipCommands, DuplicatingOnALockedTrackSaysSo)
{
    const Clip a = make::clip(0, 2);
    openVideo({a}, true, true);
    EXPECT_EQ(refusalOf(duplicateSelection(state)), std::nullopt) << "nothing selected";
    state.selection.set(a.id);
    EXPECT_EQ(refusalOf(duplicateSelection(state)), lockedVideo1);
    EXPECT_FALSE(undo().canUndo());
}

// A second clip covers 2.5 to 4. Moving the 2 s clip from 0 to 1 would overlap it, and the nearest
// start that fits is 0.5. From 0.3 a step of -1 stops at 0. Where the clip ends up where it began,
// or the amount is not finite, no step is recorded.
TEST_F(ClipCommands, NudgingLandsInTheNearestRoomThatFits)
{
    struct Case
    {
        double start;
        double by;
        double after;
        bool step;
    };
    for (const Case &c : {Case {0, 1, 0.5, true}, Case {0.3, -1, 0, true}, Case {0, -1, 0, false},
                          Case {0, 1.0 / 30, 1.0 / 30, true}, Case {0, 10, 10, true}, Case {0, nan, 0, false},
                          Case {0, inf, 0, false}, Case {0, -inf, 0, false}}) {
        const Clip moved = make::clip(c.start, 2);
        openVideo({moved, make::clip(2.5, 1.5)});
        state.selection.set(moved.id);
        EXPECT_TRUE(nudgeSelection(state, c.by));
        // Looked up by id, because a clip nudged to 10 has passed the other one and may no longer
        // be first in the list.
        const std::optional<Project::ClipLocation> at = state.project().locate(moved.id);
        ASSERT_TRUE(at);
        EXPECT_NEAR(trackAt(0).clips[at->clip].timelineStart, c.after, 1e-12)
            << "from " << c.start << " by " << c.by;
        EXPECT_EQ(steps(), c.step ? QStringList {"Nudge"} : QStringList {})
            << "from " << c.start << " by " << c.by;
    }
}

// A track that is both magnetic and locked reports the lock, so the lock is the reason that takes
// precedence.
TEST_F(ClipCommands, NudgingIsRefusedOnMagneticAndLockedTracks)
{
    struct Case
    {
        bool magnetic;
        bool locked;
        QString message;
    };
    for (const Case &c : {Case {true, false,
                                "Clips on a magnetic track are ordered, not positioned. Drag to reorder, or "
                                "make the track free."},
                          Case {true, true, lockedVideo1}, Case {false, true, lockedVideo1}}) {
        const Clip clip = make::clip(0, 2);
        openVideo({clip}, c.magnetic, c.locked);
        state.errorMessage.set(std::nullopt);
        state.selection.set(clip.id);
        EXPECT_EQ(refusalOf(nudgeSelection(state, 1)), c.message);
        EXPECT_EQ(spans(0), Spans({{0, 2}}));
    }
}

// Volumes are held between 0 and 1.5, so 2 becomes 1.5 and -1 becomes 0. NaN and infinity are
// dropped and leave the clip at 1, as does a locked track, in both cases without an error message.
TEST_F(ClipCommands, ClipVolumeIsClampedAndRefusedQuietlyOnALockedTrack)
{
    struct Case
    {
        float volume;
        bool locked;
        float stored;
    };
    for (const Case &c :
         {Case {2.0f, false, 1.5f}, Case {-1.0f, false, 0.0f}, Case {0.3f, true, 1.0f},
          Case {std::nanf(""), false, 1.0f}, Case {std::numeric_limits<float>::infinity(), false, 1.0f}}) {
        const Clip clip = make::clip(0, 2);
        openVideo({clip}, false, c.locked);
        state.selection.set(clip.id);
        setSelectedClipVolume(state, c.volume, false);
        EXPECT_FLOAT_EQ(trackAt(0).clips[0].volume, c.stored) << c.volume;
        EXPECT_EQ(state.errorMessage(), std::nullopt);
    }
}

// Values out of range are pulled to the nearest limit: scale 12 to 8, a crop of 0.6 to 0.45 and
// one of -0.1 to 0. An offset of 3 is within bounds and is kept.
TEST_F(ClipCommands, FramingIsLimitedAndOnlyForUnlockedVideoClips)
{
    ClipTransform wild;
    wild.scale = 12;
    wild.cropLeft = 0.6;
    wild.cropTop = -0.1;
    wild.offsetX = 3;
    wild.offsetY = -1e306;
    const Clip clip = make::clip(0, 2);
    openVideo({clip});
    state.selection.set(clip.id);
    setSelectedTransform(state, wild, false);
    const ClipTransform stored = trackAt(0).clips[0].transform;
    EXPECT_EQ(stored.scale, 8);
    EXPECT_EQ(stored.cropLeft, 0.45);
    EXPECT_EQ(stored.cropTop, 0);
    EXPECT_EQ(stored.offsetX, 3);
    EXPECT_EQ(stored.offsetY, -ClipTransform::maxOffset);
    EXPECT_EQ(steps(), QStringList {"Transform Clip"});

    // One NaN field discards the whole transform. The stored one must stay as it is, including its
    // scale of 8, which this otherwise default transform would have replaced.
    ClipTransform broken;
    broken.offsetY = nan;
    setSelectedTransform(state, broken, false);
    EXPECT_EQ(trackAt(0).clips[0].transform, stored);

    const Clip sound = make::clip(0, 2);
    Project start = state.project();
    start.tracks[1].clips = {sound};
    start.tracks[0].isLocked = true;
    open(start);
    // The first clip lies on an audio track and the second on the locked video track. Setting,
    // resetting and filling must leave both alone without a message.
    for (const QUuid &id : {sound.id, clip.id}) {
        state.selection.set(id);
        setSelectedTransform(state, ClipTransform {}, false);
        resetSelectedTransform(state);
        fillSelected(state);
    }
    EXPECT_EQ(state.project(), start);
    EXPECT_EQ(state.errorMessage(), std::nullopt);
}

// The scale is relative to the picture fitted inside the canvas. A 180 by 320 picture on a 1080 by
// 1350 canvas fits at 1350/320, about 4.22, and covers it at 1080/180, which is 6, so the fill
// scale is about 1.42. Equal ratios give 1, and so does a sound file, which has no picture to
// measure.
TEST_F(ClipCommands, FillScalesThePictureToCoverTheCanvas)
{
    struct Case
    {
        const char *media;
        AspectPreset canvas;
        double scale;
    };
    for (const Case &c :
         {Case {"landscape.mp4", AspectPreset::portrait, (1920.0 / 1080) / (1080.0 / 1920)},
          Case {"landscape.mp4", AspectPreset::landscape, 1}, Case {"rotated.mp4", AspectPreset::portrait, 1},
          Case {"portrait.mp4", AspectPreset::square, 320.0 / 180},
          Case {"portrait.mp4", AspectPreset::fourFive, (1080.0 / 180) / (1350.0 / 320)},
          Case {"tone.m4a", AspectPreset::portrait, 1}}) {
        const MediaAsset media = importFixture(state, c.media);
        Clip clip = make::clip(media.id, 0, 1);
        // Offsets, a crop and a scale are set beforehand to show what a fill overwrites: the
        // offsets return to 0 and the scale is replaced, while the crop survives until the reset.
        clip.transform.offsetX = 0.2;
        clip.transform.offsetY = -0.1;
        clip.transform.cropRight = 0.1;
        clip.transform.scale = 0.5;
        Project start = state.project();
        start.aspect = c.canvas;
        start.assets = {{media.id, media}};
        start.tracks[0].clips = {clip};
        open(start);
        state.selection.set(clip.id);
        fillSelected(state);
        const ClipTransform filled = trackAt(0).clips[0].transform;
        EXPECT_NEAR(filled.scale, c.scale, 1e-9) << c.media;
        EXPECT_EQ(filled.offsetX, 0);
        EXPECT_EQ(filled.offsetY, 0);
        EXPECT_EQ(filled.cropRight, 0.1) << "the crops stay";
        EXPECT_EQ(steps(), QStringList {"Transform Clip"});

        resetSelectedTransform(state);
        EXPECT_TRUE(trackAt(0).clips[0].transform.isIdentity());
    }
}

// The picture's size comes from the loaded media. Without it there is no scale to work out, so the
// clip is left alone and no step is recorded.
TEST_F(ClipCommands, FillNeedsTheMediaLoaded)
{
    const Clip clip = make::clip(0, 2);
    openVideo({clip});
    state.selection.set(clip.id);
    fillSelected(state);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(ClipCommands, ChangingTheRatioNamesTheNewRatio)
{
    struct Case
    {
        AspectPreset aspect;
        QStringList steps;
    };
    // Every case starts from a portrait project, so choosing portrait changes nothing and leaves
    // no step.
    for (const Case &c :
         {Case {AspectPreset::fourFive, {"Change Ratio to 4:5"}},
          Case {AspectPreset::landscape, {"Change Ratio to 16:9"}},
          Case {AspectPreset::square, {"Change Ratio to 1:1"}}, Case {AspectPreset::portrait, {}}}) {
        const Clip clip = make::clip(0, 2);
        Project start {{}, Project::defaultTracks(), AspectPreset::portrait, std::nullopt};
        start.tracks[0].clips = {clip};
        open(start);
        setAspect(state, c.aspect);
        EXPECT_EQ(state.project().aspect, c.aspect);
        EXPECT_EQ(trackAt(0).clips[0], clip) << "clips and their framing stay";
        EXPECT_EQ(steps(), c.steps);
    }
    // The 9:16 name can only be seen by coming from another ratio, so this part starts from
    // landscape.
    Project wide = state.project();
    wide.aspect = AspectPreset::landscape;
    open(wide);
    setAspect(state, AspectPreset::portrait);
    EXPECT_EQ(steps(), QStringList {"Change Ratio to 9:16"});
}

} // namespace
