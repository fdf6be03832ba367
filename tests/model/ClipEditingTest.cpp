/*
 * Checks the edits a Project and its tracks make to clips: update, remove, pack, split, overwrite,
 * slip and replace, together with the lookup of the visible clip and the limits of a transform.
 * The tests build small projects, run one edit and read the tracks back; an edit that is refused
 * must leave the project equal to a copy taken before it. Rules shared by several edits show up
 * throughout: pieces around 0.1 s decide whether a cut is kept, magnetic tracks close their gaps,
 * and audio clips may not start before 0.
 */
#include "fixtures/Builders.h"
#include "model/project/Project.h"

#include <gtest/gtest.h>

namespace {

TEST(ClipEditing, UpdateClipKeepsVolumeInRangeAndReordersTheTrack)
{
    // Volume is held within 0 to 1.5 after the caller's change has run, and NaN becomes 0 rather
    // than passing through the comparisons.
    const std::pair<float, float> volumes[]
        = {{2, 1.5f}, {-1, 0}, {0.8f, 0.8f}, {std::nanf(""), 0}, {1.5f, 1.5f}};
    for (const auto &[given, stored] : volumes) {
        Project p;
        p.tracks = {make::track(TrackKind::audio, {make::clip(0, 2)})};
        p.updateClip(p.tracks[0].clips[0].id, [v = given](Clip &c) { c.volume = v; });
        EXPECT_EQ(p.tracks[0].clips[0].volume, stored) << given;
    }

    Project p;
    const Clip first = make::clip(0, 2), second = make::clip(3, 2);
    p.tracks = {make::track(TrackKind::audio, {first, second}),
                make::magnetic(make::track(TrackKind::video, {first, second}))};
    // Both tracks were built from the same clips, so the video copy of the first gets an id of its
    // own; otherwise an update by id could not tell the two apart.
    p.tracks[1].clips[0].id = QUuid::createUuid();
    // Moved from 0 to 9, the clip now starts after the one at 3, so the two change places in the
    // list. The track isn't magnetic, so the times stay as given.
    p.updateClip(first.id, [](Clip &c) { c.timelineStart = 9; });
    EXPECT_EQ(p.tracks[0].clips[0].id, second.id);
    EXPECT_EQ(p.tracks[0].clips[1].timelineStart, 9);

    const QUuid magneticFirst = p.tracks[1].clips[0].id;
    // The first clip grows from 2 s to 5 s, and the magnetic track pushes the next one from 2 to
    // 5.
    p.updateClip(magneticFirst, [](Clip &c) { c.sourceEnd = 5; });
    EXPECT_EQ(p.tracks[1].clips[1].timelineStart, 5);

    const Project before = p;
    p.updateClip(QUuid::createUuid(), [](Clip &c) { c.volume = 0; });
    EXPECT_EQ(p, before);
}

TEST(ClipEditing, RemoveClipRespectsLocksAndClampsAudio)
{
    Project p;
    const Clip early = make::clip(-1, 3);
    const Clip gone = make::clip(0, 2);
    p.tracks = {make::magnetic(make::track(TrackKind::video, {gone, make::clip(0, 4)})),
                make::track(TrackKind::audio, {early})};
    p.tracks[1].clips[0].timelineStart = -1;

    // A refused removal does nothing at all: even the audio clip at -1 on the other, unlocked
    // track stays where it is.
    Project locked = p;
    locked.tracks[0].isLocked = true;
    const Project lockedBefore = locked;
    locked.removeClip(gone.id);
    EXPECT_EQ(locked, lockedBefore);

    // Removal also tidies the rest of the project: the magnetic track closes up to 0, and the
    // audio clip at -1 loses its first second, so it starts at 0 with its source start moved from
    // 0 to 1.
    p.removeClip(gone.id);
    ASSERT_EQ(p.tracks[0].clips.size(), 1);
    EXPECT_EQ(p.tracks[0].clips[0].timelineStart, 0);
    EXPECT_EQ(p.tracks[1].clips[0].timelineStart, 0);
    EXPECT_EQ(p.tracks[1].clips[0].sourceStart, 1);

    const Project before = p;
    p.removeClip(QUuid::createUuid());
    EXPECT_EQ(p, before);
}

TEST(ClipEditing, SetMagneticPacksInStartOrderAndKeepsTimesWhenFreed)
{
    Project p;
    p.tracks = {make::track(TrackKind::video, {make::clip(1, 2), make::clip(5, 1)})};
    // The lock doesn't stop the switch or the packing it brings.
    p.tracks[0].isLocked = true;
    p.setMagnetic(p.tracks[0].id, true);
    EXPECT_TRUE(p.tracks[0].isMagnetic);
    // The clips at 1 (2 s long) and 5 are packed to 0 and 2. Switching magnetism off doesn't bring
    // the old gap back.
    EXPECT_EQ(p.tracks[0].clips[1].timelineStart, 2);
    p.setMagnetic(p.tracks[0].id, false);
    EXPECT_EQ(p.tracks[0].clips[1].timelineStart, 2);

    Project audio;
    audio.tracks = {make::track(TrackKind::audio, {make::clip(-1, 3)})};
    // The id matches no track, yet the audio clamp still runs over the project.
    audio.setMagnetic(QUuid::createUuid(), true);
    EXPECT_EQ(audio.tracks[0].clips[0].timelineStart, 0);
}

TEST(ClipEditing, ClampAudioToTimeline)
{
    struct Case
    {
        double start, sourceStart, sourceEnd;
        bool kept;
        double keptSourceStart;
    };
    // Audio before 0 is cut off at the head, and what is left must be at least 0.1 s. A 3 s clip
    // at -2.95 keeps only 0.05 s and is dropped; at -2.9 it keeps 0.1 s and stays, with 2.9 as its
    // source start. Empty and reversed source ranges are dropped as well.
    const Case cases[] = {
        {-1, 2, 5, true, 3}, {-2.95, 0, 3, false, 0}, {-2.9, 0, 3, true, 2.9},
        {0, 0, 0, false, 0}, {1, 3, 2, false, 0},     {2, 1, 1.1, true, 1},
    };
    for (const Case &c : cases) {
        Project p;
        p.tracks = {make::track(TrackKind::audio, {make::sourceClip(c.start, c.sourceStart, c.sourceEnd)}),
                    make::track(TrackKind::video, {make::sourceClip(c.start, c.sourceStart, c.sourceEnd)})};
        // The lock doesn't exempt a track from the clamp.
        p.tracks[0].isLocked = true;
        p.clampAudioToTimeline();
        ASSERT_EQ(p.tracks[0].clips.size(), c.kept ? 1 : 0) << c.start << " " << c.sourceEnd;
        if (c.kept) {
            EXPECT_GE(p.tracks[0].clips[0].timelineStart, 0);
            EXPECT_NEAR(p.tracks[0].clips[0].sourceStart, c.keptSourceStart, 1e-12);
            EXPECT_EQ(p.tracks[0].clips[0].sourceEnd, c.sourceEnd);
        }
        // Only audio is clamped; the same clip on a video track may keep a negative start.
        EXPECT_EQ(p.tracks[1].clips[0].timelineStart, c.start);
    }
}

TEST(ClipEditing, SplitRefusesShortPieces)
{
    struct Case
    {
        double clipStart;
        double at;
        bool splits;
    };
    // Both pieces need at least 0.1 s, with no tolerance for rounding: in doubles 10.1 - 10 falls
    // just under 0.1, so that cut is refused while 0.1 on a clip at 0 is accepted. Times at the
    // clip's end or before its start don't split either.
    const Case cases[] = {
        {0, 0.1, true},    {0, 2.9, true}, {0, 0.09, false}, {0, 2.95, false},
        {10, 10.1, false}, {0, 3, false},  {0, -1, false},   {10, 11.5, true},
    };
    for (const Case &c : cases) {
        Project p;
        const Clip original = make::sourceClip(c.clipStart, 4, 7);
        p.tracks = {make::track(TrackKind::video, {original})};
        const Project before = p;
        // The result is the id of the right piece; the left one keeps the original id.
        const std::optional<QUuid> right = p.split(std::nullopt, std::nullopt, c.at);
        ASSERT_EQ(right.has_value(), c.splits) << c.clipStart << " at " << c.at;
        if (!right) {
            EXPECT_EQ(p, before);
            continue;
        }
        // The source is cut at the same distance as the timeline: a clip at 10 cut at 11.5 has an
        // offset of 1.5, so the left piece plays 4 to 5.5 and the right one 5.5 to 7.
        const double offset = c.at - c.clipStart;
        const ClipList &clips = p.tracks[0].clips;
        ASSERT_EQ(clips.size(), 2);
        EXPECT_EQ(clips[0].id, original.id);
        EXPECT_EQ(clips[0].sourceEnd, 4 + offset);
        EXPECT_EQ(clips[1].id, *right);
        EXPECT_EQ(clips[1].timelineStart, c.at);
        EXPECT_EQ(clips[1].sourceStart, 4 + offset);
        EXPECT_EQ(clips[1].sourceEnd, 7);
    }
}

TEST(ClipEditing, SplitChoosesTheTrack)
{
    const Clip upper = make::clip(0, 3), lower = make::clip(0, 3), audio = make::clip(1, 3);
    const Clip preferredAudio = make::clip(4, 3);
    Project p;
    p.tracks = {make::track(TrackKind::video, {upper}), make::track(TrackKind::video, {lower}),
                make::track(TrackKind::audio, {audio, preferredAudio})};

    // The first id names a clip and the second a track, used when the first leads nowhere.
    struct Case
    {
        std::optional<QUuid> preferring;
        std::optional<QUuid> fallback;
        bool lowerLocked;
        qsizetype splitTrack;
    };
    // The preferred clip points to its track, not to itself: it starts at 4, so at 1.5 its
    // neighbour on that track is split. With neither id given, the lower video track is taken, or
    // the upper one if the lower is locked.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false, 1},      {std::nullopt, std::nullopt, true, 0},
        {preferredAudio.id, std::nullopt, false, 2}, {QUuid::createUuid(), p.tracks[0].id, false, 0},
        {std::nullopt, p.tracks[2].id, true, 2},
    };
    for (const Case &c : cases) {
        Project edited = p;
        edited.tracks[1].isLocked = c.lowerLocked;
        const std::optional<QUuid> right = edited.split(c.preferring, c.fallback, 1.5);
        ASSERT_TRUE(right);
        EXPECT_EQ(edited.locate(*right)->track, c.splitTrack);
    }

    Project allLocked = p;
    for (Track &t : allLocked.tracks)
        t.isLocked = true;
    const Project before = allLocked;
    // Preferring a clip doesn't get past its track's lock.
    EXPECT_FALSE(allLocked.split(audio.id, std::nullopt, 1.5));
    EXPECT_EQ(allLocked, before);
}

TEST(ClipEditing, SplitCopiesPlaceholderAndText)
{
    Project p;
    Clip slot = make::placeholder(0, 4, QStringLiteral("Hook"));
    slot.placeholderNote = QStringLiteral("say hi");
    slot.volume = 0.5f;
    p.tracks = {make::magnetic(make::track(TrackKind::video, {slot}))};
    // The right piece takes over the slot's name, note and volume, so both halves still describe
    // the same placeholder.
    const std::optional<QUuid> right = p.split(slot.id, std::nullopt, 1);
    ASSERT_TRUE(right);
    const Clip &piece = p.tracks[0].clips[1];
    EXPECT_EQ(piece.placeholderName, QStringLiteral("Hook"));
    EXPECT_EQ(piece.placeholderNote, QStringLiteral("say hi"));
    EXPECT_EQ(piece.volume, 0.5f);
    EXPECT_EQ(piece.timelineStart, 1);
}

TEST(ClipEditing, OverwriteCutsHeadsAndTails)
{
    struct Case
    {
        double takeStart, takeEnd;
        std::optional<double> headEnd;
        std::optional<double> tailStart;
    };
    // The existing clip covers 0 to 10 and plays its source from 2. A take over 3 to 5 leaves a
    // head of 0 to 3 and a tail from 5 whose source starts at 7. A leftover must be longer than
    // 0.1 s: at exactly 0.1 it is dropped, unlike in a split, and at 0.1001 it stays.
    const Case cases[] = {
        {3, 5, 3, 5},
        {0.05, 5, std::nullopt, 5},
        {9.95, 12, 9.95, std::nullopt},
        {-1, 11, std::nullopt, std::nullopt},
        {0.1, 9.9, std::nullopt, std::nullopt},
        {0.1001, 9.8999, 0.1001, 9.8999},
    };
    for (const Case &c : cases) {
        const Clip existing = make::sourceClip(0, 2, 12);
        Track t = make::track(TrackKind::audio, {existing});
        const Clip take = make::clip(c.takeStart, c.takeEnd - c.takeStart);
        t.overwrite(take);
        // The head keeps the old id. If the head is dropped the id goes with it, even when a tail
        // survives, because the tail has a new id.
        const Clip *kept = t.clip(existing.id);
        ASSERT_EQ(kept != nullptr, c.headEnd.has_value()) << c.takeStart;
        if (kept) {
            EXPECT_EQ(kept->timelineStart, 0);
            EXPECT_NEAR(kept->end(), *c.headEnd, 1e-9);
        }
        const qsizetype expected = 1 + c.headEnd.has_value() + c.tailStart.has_value();
        ASSERT_EQ(t.clips.size(), expected) << c.takeStart;
        if (c.tailStart) {
            const Clip &tail = t.clips.last();
            EXPECT_NE(tail.id, existing.id);
            EXPECT_NE(tail.id, take.id);
            EXPECT_EQ(tail.timelineStart, *c.tailStart);
            EXPECT_NEAR(tail.sourceStart, 2 + *c.tailStart, 1e-9);
            EXPECT_EQ(tail.end(), 10);
        }
        EXPECT_TRUE(t.clip(take.id));
    }
}

TEST(ClipEditing, OverwriteKeepsNearlyTouchingClipsAndReplacesItsOwnId)
{
    // The take covers 3 to 7 and overlaps each neighbour by 0.0004 s. So small an overlap counts
    // as touching, and both neighbours stay exactly as they were.
    const Clip before = make::clip(0, 3.0004), after = make::clip(6.9996, 2);
    Track t = make::track(TrackKind::audio, {before, after});
    Clip take = make::clip(3, 4);
    t.overwrite(take);
    ASSERT_EQ(t.clips.size(), 3);
    EXPECT_EQ(*t.clip(before.id), before);
    EXPECT_EQ(*t.clip(after.id), after);

    // Laying down a clip whose id is already on the track replaces the earlier one, so the id
    // stays unique and the count stays at 3.
    take.sourceEnd = 1;
    t.overwrite(take);
    EXPECT_EQ(t.clips.size(), 3);
    EXPECT_EQ(t.clip(take.id)->length(), 1);
}

TEST(ClipEditing, SlipStaysWithinTheSource)
{
    const MediaAsset video = make::asset(MediaKind::video, 10);
    const MediaAsset image = make::asset(MediaKind::image, 60);
    struct Case
    {
        std::optional<QUuid> asset;
        double wanted;
        double used;
    };
    // The clip is 4 s long, so its start can go up to the source's end minus 4: 6 for the 10 s
    // video and 56 for the image. When the asset isn't in the project, the clip's own source end
    // of 7 is the limit, which gives 3.
    const Case cases[] = {
        {video.id, 8, 6},    {video.id, -3, 0},    {video.id, 2.5, 2.5},
        {image.id, 100, 56}, {std::nullopt, 5, 3}, {std::nullopt, 1, 1},
    };
    for (const Case &c : cases) {
        Project p;
        p.assets = {{video.id, video}, {image.id, image}};
        const Clip clip = make::sourceClip(c.asset.value_or(QUuid::createUuid()), 7, 3, 7);
        p.tracks = {make::track(TrackKind::video, {clip})};
        // The return value is the start really used, after clamping. A slip moves the source
        // window only: length and place on the timeline stay.
        ASSERT_EQ(p.slipClip(clip.id, c.wanted), c.used) << c.wanted;
        const Clip &slipped = p.tracks[0].clips[0];
        EXPECT_EQ(slipped.sourceStart, c.used);
        EXPECT_EQ(slipped.length(), 4);
        EXPECT_EQ(slipped.timelineStart, 7);
    }

    Project p;
    p.tracks
        = {make::track(TrackKind::video, {make::placeholder(0, 2, QStringLiteral("A")), make::text(2, 2)})};
    const Project before = p;
    // A placeholder, a text and an unknown id have no source to slip, so the result is empty.
    EXPECT_FALSE(p.slipClip(p.tracks[0].clips[0].id, 1));
    EXPECT_FALSE(p.slipClip(p.tracks[0].clips[1].id, 1));
    EXPECT_FALSE(p.slipClip(QUuid::createUuid(), 1));
    EXPECT_EQ(p, before);
}

TEST(ClipEditing, MaxSourceTime)
{
    Project p;
    const MediaAsset audio = make::asset(MediaKind::audio, 42);
    p.assets.insert(audio.id, audio);
    // Placeholders and texts have no media to run out of and get a fixed 3600. A clip with an
    // asset gets the asset's duration, and one whose asset is unknown gets its own source end.
    EXPECT_EQ(p.maxSourceTime(make::placeholder(0, 1, QString())), 3600);
    EXPECT_EQ(p.maxSourceTime(make::text(0, 1)), 3600);
    EXPECT_EQ(p.maxSourceTime(make::sourceClip(audio.id, 0, 1, 2)), 42);
    EXPECT_EQ(p.maxSourceTime(make::sourceClip(0, 1, 2)), 2);
}

// One replacement of a 5 s placeholder at 0 that is followed by a clip at 5. The new length is the
// source clip's; an empty filler length means no filler is expected.
struct Refill
{
    bool magnetic;
    double newLength;
    bool fill;
    double slotLength;
    std::optional<double> fillerLength;
    double followerStart;
};

TEST(ClipEditing, ReplaceFromAClipShrinksTheSlotAndMayFillTheRest)
{
    // A 3 s source leaves 2 s: with filling on, a filler takes them and the follower stays at 5;
    // with it off, a magnetic track pulls the follower to 3 and a plain one leaves a gap. A source
    // of 8 s is cut to the slot's 5. At 4.91 the rest is 0.09 s, too short for a filler, and 0.05
    // is raised to the minimum of 0.1.
    const Refill cases[] = {
        {true, 3, true, 3, 2, 5},
        {true, 3, false, 3, std::nullopt, 3},
        {false, 3, true, 3, 2, 5},
        {false, 3, false, 3, std::nullopt, 5},
        {true, 8, true, 5, std::nullopt, 5},
        {true, 4.91, true, 4.91, std::nullopt, 4.91},
        {true, 0.05, true, 0.1, 4.9, 5},
    };
    for (const Refill &c : cases) {
        Project p;
        Clip slot = make::placeholder(0, 5, QStringLiteral("Hook"));
        slot.placeholderNote = QStringLiteral("note");
        const Clip follower = make::clip(5, 1);
        p.tracks = {make::track(TrackKind::video, {slot, follower})};
        p.tracks[0].isMagnetic = c.magnetic;
        Clip source = make::sourceClip(30, 2, 2 + c.newLength);
        source.volume = 0.4f;
        source.transform.scale = 2;
        p.tracks.append(make::track(TrackKind::video, {source}));

        ASSERT_TRUE(p.replaceClip(slot.id, source, c.fill));
        const Track &t = p.tracks[0];
        const Clip &filled = *t.clip(slot.id);
        EXPECT_NEAR(filled.length(), c.slotLength, 1e-9) << c.newLength;
        // Content, volume and framing come from the source clip, while the slot's id and note
        // stay.
        EXPECT_EQ(filled.assetID, source.assetID);
        EXPECT_EQ(filled.sourceStart, 2);
        EXPECT_EQ(filled.volume, 0.4f);
        EXPECT_EQ(filled.transform.scale, 2);
        EXPECT_FALSE(filled.isPlaceholder());
        EXPECT_EQ(filled.placeholderNote, QStringLiteral("note"));
        EXPECT_NEAR(t.clip(follower.id)->timelineStart, c.followerStart, 1e-9) << c.newLength;
        // The source is copied, not moved: its own clip remains on the other track.
        EXPECT_TRUE(p.locate(source.id));

        const qsizetype fillerCount = c.fillerLength ? 1 : 0;
        ASSERT_EQ(t.clips.size(), 2 + fillerCount) << c.newLength;
        if (c.fillerLength) {
            const Clip &filler = t.clips[1];
            // The filler takes the slot's name so that it can be filled later, but neither its
            // note nor any framing.
            EXPECT_EQ(filler.placeholderName, QStringLiteral("Hook"));
            EXPECT_EQ(filler.assetID, Clip::placeholderAssetID);
            EXPECT_NEAR(filler.timelineStart, c.slotLength, 1e-9);
            EXPECT_NEAR(filler.length(), *c.fillerLength, 1e-9);
            EXPECT_FALSE(filler.placeholderNote);
            EXPECT_TRUE(filler.transform.isIdentity());
        }
    }
}

TEST(ClipEditing, ReplaceFromAnAssetResetsFramingAndKeepsVolume)
{
    struct Case
    {
        MediaAsset asset;
        std::optional<QString> slotName;
        double slotLength;
        std::optional<double> fillerLength;
    };
    // The 60 s image covers 60 of 90 s and leaves a 30 s filler, yet the 1 s image fills its 5 s
    // slot whole. The 4.91 s sound leaves 0.09 s, too little for a filler.
    const Case cases[] = {
        {make::asset(MediaKind::image, 60), std::nullopt, 90, 30},
        {make::asset(MediaKind::image, 1), std::nullopt, 5, std::nullopt},
        {make::asset(MediaKind::video, 3), std::nullopt, 5, 2},
        {make::asset(MediaKind::audio, 4.91), QStringLiteral("Voice"), 5, std::nullopt},
    };
    for (const Case &c : cases) {
        Project p;
        // The slot starts with a source offset, a volume and a crop. An asset brings no settings
        // of its own, so the volume stays, while the source starts again at 0 and the crop is
        // reset.
        Clip slot = make::sourceClip(0, 7, 7 + c.slotLength);
        slot.placeholderName = c.slotName;
        slot.volume = 0.7f;
        slot.transform.cropTop = 0.2;
        p.tracks = {make::magnetic(make::track(TrackKind::video, {slot}))};
        const std::optional<Project::Replacement> outcome
            = p.replaceClipReturningFiller(slot.id, c.asset, true);
        ASSERT_TRUE(outcome);
        EXPECT_TRUE(outcome->ok);
        ASSERT_EQ(outcome->filler.has_value(), c.fillerLength.has_value());
        const Clip &filled = *p.tracks[0].clip(slot.id);
        EXPECT_EQ(filled.assetID, c.asset.id);
        EXPECT_EQ(filled.sourceStart, 0);
        EXPECT_EQ(filled.volume, 0.7f);
        EXPECT_TRUE(filled.transform.isIdentity());
        if (outcome->filler) {
            const Clip &filler = *p.tracks[0].clip(*outcome->filler);
            // A slot without a name gives its filler a default one, and the filler starts at full
            // volume rather than the slot's 0.7.
            EXPECT_EQ(filler.placeholderName, QStringLiteral("Placeholder"));
            EXPECT_NEAR(filler.length(), *c.fillerLength, 1e-9);
            EXPECT_EQ(filler.volume, 1);
        }
    }
}

TEST(ClipEditing, ReplaceRefusesTextsAndPlaceholdersAsSources)
{
    Project p;
    const Clip slot = make::placeholder(0, 5, QStringLiteral("A"));
    const Clip text = make::text(0, 2);
    p.tracks = {make::track(TrackKind::video, {slot}), make::track(TrackKind::text, {text})};
    const Project before = p;
    // A text or a placeholder can't be the source, and a text can't be the target; an unknown
    // target is refused too.
    EXPECT_FALSE(p.replaceClip(slot.id, text, true));
    EXPECT_FALSE(p.replaceClip(slot.id, make::placeholder(0, 1, QStringLiteral("B")), true));
    EXPECT_FALSE(p.replaceClip(text.id, make::clip(0, 1), true));
    EXPECT_FALSE(p.replaceClip(QUuid::createUuid(), make::clip(0, 1), true));
    EXPECT_FALSE(p.replaceClipReturningFiller(text.id, make::asset(MediaKind::video, 3), true));
    EXPECT_FALSE(p.replaceClipReturningFiller(QUuid::createUuid(), make::asset(MediaKind::video, 3), true));
    EXPECT_EQ(p, before);
}

TEST(ClipEditing, ReplaceOnAnAudioTrackKeepsTheRemainderInsideTheTimeline)
{
    Project p;
    // The 2 s sound first covers -1 to 1, with the filler from 1. The audio clamp then cuts the
    // second before 0 from the sound alone, so its source starts at 1 and the filler keeps its
    // place.
    const Clip slot = make::placeholder(-1, 5, QStringLiteral("Music"));
    p.tracks = {make::track(TrackKind::audio, {slot})};
    const std::optional<Project::Replacement> outcome
        = p.replaceClipReturningFiller(slot.id, make::asset(MediaKind::audio, 2), true);
    ASSERT_TRUE(outcome);
    const Clip &filled = *p.tracks[0].clip(slot.id);
    EXPECT_EQ(filled.timelineStart, 0);
    EXPECT_EQ(filled.sourceStart, 1);
    ASSERT_TRUE(outcome->filler);
    EXPECT_EQ(p.tracks[0].clip(*outcome->filler)->timelineStart, 1);
}

TEST(ClipEditing, TopVideoClipPrefersOpaqueTracksAndPlaceholders)
{
    struct Case
    {
        double upperOpacity;
        double lowerOpacity;
        bool upperIsPlaceholder;
        bool upperHidden;
        int expectedTrack;
    };
    // Going down from the top, the first clip that hides what lies below wins: one on a track of
    // full opacity, or a placeholder at any opacity tried here. If there is none, the topmost
    // visible clip is taken, as with 0.5 over 0.5. Hidden tracks are passed over.
    const Case cases[] = {
        {0.5, 1, false, false, 1}, {0.5, 0.5, false, false, 0},   {0.5, 1, true, false, 0},
        {1, 1, false, true, 1},    {0.999, 0.5, false, false, 0},
    };
    for (const Case &c : cases) {
        Project p;
        Track upper = make::track(TrackKind::video,
                                  {c.upperIsPlaceholder ? make::placeholder(0, 4, "A") : make::clip(0, 4)});
        upper.opacity = c.upperOpacity;
        upper.isHidden = c.upperHidden;
        Track lower = make::track(TrackKind::video, {make::clip(0, 4)});
        lower.opacity = c.lowerOpacity;
        // The audio track comes first to show that it is ignored; the expected index counts video
        // tracks, hence the 1 added below.
        p.tracks = {make::track(TrackKind::audio, {make::clip(0, 4)}), upper, lower};
        const std::optional<Project::VisibleClip> seen = p.topVideoClip(2);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->track.id, p.tracks[1 + c.expectedTrack].id)
            << c.upperOpacity << " " << c.lowerOpacity;
        EXPECT_EQ(seen->clip.id, p.tracks[1 + c.expectedTrack].clips[0].id);
    }
    Project p;
    // Both clips cover 2; within one track the earlier in the list wins.
    p.tracks = {make::track(TrackKind::video, {make::clip(0, 4), make::clip(1, 4)})};
    EXPECT_EQ(p.topVideoClip(2)->clip.id, p.tracks[0].clips[0].id);
    EXPECT_FALSE(p.topVideoClip(9));
}

TEST(ClipEditing, TransformClampLimitsScaleCropsAndOffsets)
{
    ClipTransform t;
    t.scale = 0.01;
    t.cropLeft = -0.2;
    t.cropRight = 0.6;
    t.cropTop = 0.3;
    t.cropBottom = 0.45;
    t.offsetX = 3;
    t.offsetY = -7;
    // Scale is held within 0.05 to 8 and each crop within 0 to 0.45, so two opposite crops
    // together leave at least a tenth of the picture. Offsets of 3 and -7 are within their limit
    // and stay.
    t.clamp();
    EXPECT_EQ(t.scale, 0.05);
    EXPECT_EQ(t.cropLeft, 0);
    EXPECT_EQ(t.cropRight, 0.45);
    EXPECT_EQ(t.cropTop, 0.3);
    EXPECT_EQ(t.cropBottom, 0.45);
    EXPECT_EQ(t.offsetX, 3);
    EXPECT_EQ(t.offsetY, -7);
    t.scale = 10;
    t.clamp();
    EXPECT_EQ(t.scale, 8);
    // Offsets are limited alike on both sides, so a huge value ends at the limit with its sign
    // kept.
    t.offsetX = 1e306;
    t.offsetY = -10.5;
    t.clamp();
    EXPECT_EQ(t.offsetX, ClipTransform::maxOffset);
    EXPECT_EQ(t.offsetY, -ClipTransform::maxOffset);

    ClipTransform tiny;
    // Identity has no tolerance: even a crop of 0.0001 counts as a change.
    tiny.cropBottom = 0.0001;
    EXPECT_FALSE(tiny.isIdentity());
    EXPECT_TRUE(ClipTransform {}.isIdentity());
}

} // namespace
