// The clip edits as values: each takes a project (and what its command reads from the state) and
// gives the new project with what it made, or the refusal, with no editor state behind it. The commands that
// store them are ClipCommandsTest's.

#include "fixtures/Builders.h"
#include "media/clips/ClipCommands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The locked track refused, by a pure edit that knows the project (with the track's reference) and by
// one of the window's gestures, which names the track alone.
const Error lockedHere {refusal::TrackLocked {"Locked", "v2"}};
// The name matches the one that Layout and the slip test give to their second track.
const Error lockedWindow {refusal::TrackLocked {"Locked"}};

// A video track, free or magnetic, holding the clips, above a locked one and an audio track.
struct Layout
{
    // Ten seconds long. The detach test attaches it to a clip by id, and its name becomes part of
    // the name of the new sound track.
    MediaAsset media = make::asset(MediaKind::video, 10, "beach.mov");
    Project project;

    // Track 0 takes `clips` and is the one the tests edit. Track 1 is locked and holds
    // `lockedClips`, so a test can aim an edit at a clip that must be refused.
    explicit Layout(ClipList clips, bool magnetic = false, ClipList lockedClips = {})
    {
        Track free = make::track(TrackKind::video, "Video 1", std::move(clips));
        if (magnetic)
            free = make::magnetic(free);
        project = make::project(
            {free, make::locked(make::track(TrackKind::video, "Locked", std::move(lockedClips))),
             make::track(TrackKind::audio, "Audio 1")},
            {media});
        // Done once the project is built, so that tests expecting an unchanged result compare it
        // with a project whose first track is already normalized.
        project.tracks[0].normalize();
    }

    // Reads the project passed in, not the layout's own, so the result of an edit can be measured
    // with the layout it came from. The index is not checked: `track` must exist in `p`.
    QList<std::pair<double, double>> spans(const Project &p, qsizetype track = 0) const
    {
        QList<std::pair<double, double>> result;
        for (const Clip &c : p.tracks[track].clips)
            result.append({c.timelineStart, c.end()});
        return result;
    }
};

using Spans = QList<std::pair<double, double>>;

// Spans equal but for the rounding of sums of seconds.
bool near(const Spans &a, const Spans &b)
{
    // The loop below indexes both lists with the same `i`, so a missing or surplus span has to end
    // the comparison here.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // A cut at 1.1 has no exact binary value, so a sum through it can miss 6 by a tiny amount.
        // The tolerance absorbs that and is still far below the 0.1 s margin the cases probe.
        if (std::abs(a[i].first - b[i].first) > 1e-9 || std::abs(a[i].second - b[i].second) > 1e-9)
            return false;
    }
    return true;
}

// The cases run against one unchanged layout, as splitProject returns a new project. A row with a
// refusal expects failure; the others expect two pieces on the first track.
TEST(ClipEdits, SplitKeepsTheIdOnTheLeftAndACutOfTheNamedClipKeepsItsMargins)
{
    // Spans 1 to 6 on the timeline, start and length being the arguments.
    const Clip held = make::clip(1, 5);
    // Under the held clip, on a locked track: a cut named by it must not fall through to `held`.
    const Clip locked = make::clip(2, 2);
    const Layout layout({held}, false, {locked});
    const Error nowhere {refusal::PassedOver {}, "Could not split there."};
    const struct
    {
        const char *label;
        // In order: the preferred clip, the fallback track, the time, and whether the clip was
        // named outright. The two rows at 5.95 differ only in that last flag: with it the refusal
        // gives the clip's range, without it the general message.
        ClipSplit split;
        // The pieces on the first track, or the refusal.
        Spans pieces;
        std::optional<Error> refusal {};
    } cases[] = {
        {"inside", {held.id, std::nullopt, 3, true}, {{1, 3}, {3, 6}}},
        {"0.1 s after the start", {held.id, std::nullopt, 1.1, true}, {{1, 1.1}, {1.1, 6}}},
        {"less than 0.1 s before the end",
         {held.id, std::nullopt, 5.95, true},
         {},
         Error {"0:05.95 is not inside the clip (0:01.00\u20130:06.00) with 0.1 s to spare on each side."}},
        {"less than 0.1 s before the end, any clip", {held.id, std::nullopt, 5.95}, {}, nowhere},
        {"by the fallback track, nothing preferred",
         {std::nullopt, layout.project.tracks[0].id, 2},
         {{1, 2}, {2, 6}}},
        {"a gap", {held.id, std::nullopt, 6.5}, {}, nowhere},
        {"a clip of a locked track, over an unlocked one",
         {locked.id, std::nullopt, 3, true},
         {},
         lockedHere},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const Result<ProjectEdit<QUuid>> split = splitProject(layout.project, c.split);
        if (c.refusal) {
            // The ASSERT leaves the whole test on failure, which keeps error() from being read on
            // a split that succeeded.
            ASSERT_FALSE(split);
            EXPECT_EQ(split.error(), *c.refusal) << split.error().message.toStdString();
            continue;
        }
        ASSERT_TRUE(split) << split.error().message.toStdString();
        EXPECT_TRUE(near(layout.spans(split->project), c.pieces));
        EXPECT_EQ(split->project.tracks[0].clips[0].id, held.id);
        // The right piece carries the new id, and the edit reports that id as what it made.
        EXPECT_EQ(split->project.tracks[0].clips[1].id, split->made);
        EXPECT_EQ(split->project.tracks[1], layout.project.tracks[1]);
    }
}

// The clip plays 3 s of a 10 s file, so its source start can lie between 0 and 7. A request
// outside that range is clamped, not refused.
TEST(ClipEdits, SlipStaysWithinTheFileAndRefusesWhatHasNoFile)
{
    const MediaAsset media = make::asset(MediaKind::video, 10);
    // Sits at 1 on the timeline and plays the file from 2 to 5.
    const Clip clip = make::sourceClip(media.id, 1, 2, 5);
    const Clip title = make::text(6, 2, "Hello");
    const Clip locked = make::sourceClip(media.id, 0, 0, 3);
    const Project before = make::project({make::track(TrackKind::video, "Video 1", {clip, title}),
                                          make::locked(make::track(TrackKind::video, "Locked", {locked}))},
                                         {media});
    const struct
    {
        const char *label;
        QUuid clip;
        // The new source start itself, not a shift: 4 gives the window 4 to 7, while 9 is held at
        // 7 and gives 7 to 10.
        double to;
        // The source window the clip plays after the edit, or the refusal.
        std::pair<double, double> window;
        std::optional<Error> refusal {};
    } cases[] = {
        {"within the file", clip.id, 4, {4, 7}},
        {"past the end of the file is held at it", clip.id, 9, {7, 10}},
        {"before the start of the file is held at it", clip.id, -3, {0, 3}},
        {"a shift within the tolerance is none", clip.id, 2.0004, {2, 5}},
        {"a start that is not a number", clip.id, std::nan(""), {2, 5}},
        {"a text", title.id, 1, {}, Error {"Only clips with a file have a range to slide."}},
        {"a locked track", locked.id, 1, {}, lockedHere},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const Result<Project> slipped = slippedProject(before, c.clip, c.to);
        if (c.refusal) {
            ASSERT_FALSE(slipped);
            EXPECT_EQ(slipped.error(), *c.refusal);
            continue;
        }
        ASSERT_TRUE(slipped) << slipped.error().message.toStdString();
        const Clip &after = slipped->tracks[0].clips[0];
        EXPECT_EQ(std::pair(after.sourceStart, after.sourceEnd), c.window);
        EXPECT_EQ(after.timelineStart, 1) << "the clip keeps its place";
        // The rows that expect the old window stand for no edit, so the project as a whole must
        // come back equal, not just this clip.
        if (c.window == std::pair(2.0, 5.0))
            EXPECT_EQ(*slipped, before);
    }
}

// Both edits give the refusal without the track's reference, hence lockedWindow here where split
// and slip expect lockedHere.
TEST(ClipEdits, DeleteAndNudgeRefuseALockedTrackAndNudgeAMagneticOne)
{
    const Clip first = make::clip(0, 2);
    // Leaves a gap from 2 to 3 after the first clip, the free room the nudges move into.
    const Clip second = make::clip(3, 2);
    const Clip locked = make::clip(0, 1);
    const Layout free({first, second}, false, {locked});
    const Layout magnetic({first, second}, true);

    EXPECT_EQ(free.spans(*withoutClip(free.project, second.id)), Spans({{0, 2}}));
    // An unknown id is no error: the project comes back as it was.
    EXPECT_EQ(*withoutClip(free.project, QUuid::createUuid()), free.project);
    EXPECT_EQ(withoutClip(free.project, locked.id).error(), lockedWindow);

    const struct
    {
        const char *label;
        const Layout &layout;
        QUuid clip;
        // A shift in seconds, unlike the slip's absolute start. Moving the second clip by -9 aims
        // at -6, but the first clip fills 0 to 2, so it comes to rest at 2. Moving the first by 2
        // would overlap the second, so it ends at 3 and starts at 1.
        double by;
        Spans spans;
        std::optional<Error> refusal {};
    } nudges[] = {
        {"into free room", free, first.id, 0.5, {{0.5, 2.5}, {3, 5}}},
        {"never before 0", free, second.id, -9, {{0, 2}, {2, 4}}},
        {"onto a neighbour stops at it", free, first.id, 2, {{1, 3}, {3, 5}}},
        {"by an amount that is not a number", free, first.id, std::nan(""), {{0, 2}, {3, 5}}},
        {"on a locked track", free, locked.id, 1, {}, lockedWindow},
        {"on a magnetic track",
         magnetic,
         first.id,
         1,
         {},
         Error {"Clips on a magnetic track are ordered, not positioned. Drag to reorder, or make the track "
                "free."}},
    };
    for (const auto &c : nudges) {
        SCOPED_TRACE(c.label);
        const Result<Project> nudged = nudgedProject(c.layout.project, c.clip, c.by);
        if (c.refusal) {
            ASSERT_FALSE(nudged);
            EXPECT_EQ(nudged.error(), *c.refusal);
            continue;
        }
        ASSERT_TRUE(nudged);
        // An exact comparison works because the expected times are whole or half seconds, which a
        // double holds exactly.
        EXPECT_EQ(c.layout.spans(*nudged), c.spans);
    }
}

TEST(ClipEdits, DuplicateGoesRightAfterOrToTheNearestRoom)
{
    const Clip first = make::clip(0, 2);
    const Clip second = make::clip(2, 2);
    const Clip locked = make::clip(0, 1);
    const struct
    {
        const char *label;
        Layout layout;
        // The spans after it, the copy's among them.
        Spans spans;
        // Needed because the first and last rows expect the same spans. On the free track the copy
        // goes to the end, at 4; on the magnetic one it takes 2 to 4 and pushes the second clip to
        // 4.
        qsizetype copyIndex;
    } cases[] = {
        {"a free track with no room right after", Layout({first, second}), {{0, 2}, {2, 4}, {4, 6}}, 2},
        {"a free track with room", Layout({first}), {{0, 2}, {2, 4}}, 1},
        {"a magnetic track makes room", Layout({first, second}, true), {{0, 2}, {2, 4}, {4, 6}}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const auto copied = duplicatedProject(c.layout.project, first.id);
        ASSERT_TRUE(copied);
        // `made` is optional and may be empty on success, so it is checked before it is
        // dereferenced below.
        ASSERT_TRUE(copied->made);
        EXPECT_EQ(c.layout.spans(copied->project), c.spans);
        EXPECT_EQ(copied->project.tracks[0].clips[c.copyIndex].id, *copied->made);
        EXPECT_NE(*copied->made, first.id);
    }

    const Layout layout({first}, false, {locked});
    const auto refused = duplicatedProject(layout.project, locked.id);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), lockedHere);
    // Duplicating an unknown id succeeds with nothing made and the project unchanged.
    const auto gone = duplicatedProject(layout.project, QUuid::createUuid());
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->made, std::nullopt);
    EXPECT_EQ(gone->project, layout.project);
}

TEST(ClipEdits, PasteBringsItsMediaAndATrackWhenTheProjectLacksThem)
{
    const MediaAsset song = make::asset(MediaKind::audio, 30, "song.m4a");
    // The copy carries its track kind and its asset along, which lets it be pasted into a project
    // that has neither an audio track nor the song.
    const CopiedClip copied {make::clip(song.id, 0, 4), TrackKind::audio, song};
    const Project videoOnly = make::project({make::track(TrackKind::video, "Video 1")});

    const Result<ProjectEdit<QUuid>> pasted = pastedProject(videoOnly, copied, std::nullopt, 3);
    ASSERT_TRUE(pasted);
    ASSERT_EQ(pasted->project.tracks.size(), 2);
    const Track &added = pasted->project.tracks[1];
    EXPECT_EQ(added.kind, TrackKind::audio);
    ASSERT_EQ(added.clips.size(), 1);
    EXPECT_EQ(added.clips[0].id, pasted->made);
    // The pasted clip gets an id of its own, so the same copy can be pasted again, as happens
    // below.
    EXPECT_NE(pasted->made, copied.clip.id);
    EXPECT_EQ(added.clips[0].timelineStart, 3);
    EXPECT_EQ(pasted->project.assets.value(song.id), song);

    // A second paste at the same time lands beside the first, on the same track.
    const Result<ProjectEdit<QUuid>> again = pastedProject(pasted->project, copied, added.id, 3);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->project.tracks.size(), 2);
    EXPECT_EQ(again->project.tracks[1].clips.size(), 2);
}

TEST(ClipEdits, DetachPutsTheSoundOnANewTrackAndSilencesThePicture)
{
    Clip video = make::clip(1, 4);
    video.volume = 0.8f;
    const Layout layout({video}, false, {make::clip(0, 1)});
    Project before = layout.project;
    // Layout creates its asset itself, so the clip is linked to it here, on a copy of the project.
    before.tracks[0].clips[0].assetID = layout.media.id;

    const auto detached = detachedProject(before, video.id);
    ASSERT_TRUE(detached);
    ASSERT_TRUE(detached->made);
    // The new track is looked up by the reported id, so the test does not depend on where it was
    // inserted.
    const Track *sound = detached->project.track(detached->made->track);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->kind, TrackKind::audio);
    EXPECT_EQ(sound->name, "Audio · beach.mov");
    EXPECT_FALSE(sound->ducks) << "the picture's own voice does not duck under itself";
    ASSERT_EQ(sound->clips.size(), 1);
    const Clip &voice = sound->clips[0];
    EXPECT_EQ(voice.id, detached->made->clip);
    // The voice starts at 1 and plays the file from 0 to 4, just as the picture does, so the two
    // stay in step.
    EXPECT_EQ(std::tuple(voice.assetID, voice.timelineStart, voice.sourceStart, voice.sourceEnd),
              std::tuple(layout.media.id, 1.0, 0.0, 4.0));
    EXPECT_FLOAT_EQ(voice.volume, 0.8f);
    // The volume has moved to the sound clip; the picture is left at 0 so the sound is not heard
    // twice.
    EXPECT_EQ(detached->project.tracks[0].clips[0].volume, 0);

    const QUuid lockedClip = before.tracks[1].clips[0].id;
    const auto refused = detachedProject(before, lockedClip);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), lockedWindow);

    Project titled = before;
    // A text has no sound to detach, which counts as success with nothing made, not as a refusal.
    titled.tracks[0].clips = {make::text(0, 2, "Hi")};
    const auto nothing = detachedProject(titled, titled.tracks[0].clips[0].id);
    ASSERT_TRUE(nothing);
    EXPECT_EQ(nothing->made, std::nullopt);
    EXPECT_EQ(nothing->project, titled);
}

} // namespace
