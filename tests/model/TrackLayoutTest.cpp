/*
 * Checks how tracks are ordered, named and found, and how clips are placed on them. A free track
 * keeps its clips where they were put, in order of start, while a magnetic track closes the gaps
 * and goes by list order. Placing relies on the smaller rules tested here: insertion by midpoints
 * on magnetic tracks, the nearest fitting gap on free ones. Times that overlap by less than about
 * half a millisecond count as touching. Clips are made from a start and a length, not an end.
 */
#include "fixtures/Builders.h"
#include "model/project/Project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

namespace {

// Stands for open time: no clip follows, so nothing bounds the room on that side.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Gives the names in track order, so one comparison covers both naming and placing.
QStringList names(const Project &p)
{
    QStringList list;
    for (const Track &t : p.tracks)
        list << t.name;
    return list;
}

TEST(TrackLayout, DefaultTracksAreMagneticVideoAboveDuckingAudio)
{
    const QList<Track> tracks = Project::defaultTracks();
    ASSERT_EQ(tracks.size(), 2);
    EXPECT_EQ(tracks[0].name, "Video 1");
    EXPECT_EQ(tracks[0].kind, TrackKind::video);
    EXPECT_TRUE(tracks[0].isMagnetic);
    EXPECT_FALSE(tracks[0].ducks);
    EXPECT_EQ(tracks[1].name, "Audio 1");
    EXPECT_EQ(tracks[1].kind, TrackKind::audio);
    EXPECT_FALSE(tracks[1].isMagnetic);
    EXPECT_TRUE(tracks[1].ducks);
    // Ids are new for each track and for each call, so two projects started from the defaults
    // share none.
    EXPECT_NE(tracks[0].id, tracks[1].id);
    EXPECT_NE(Project::defaultTracks()[0].id, tracks[0].id);
}

TEST(TrackLayout, AddTrackNamesAndPlacesByKind)
{
    struct Case
    {
        TrackKind kind;
        QString name;
        qsizetype index;
        bool magnetic;
        bool ducks;
    };
    // The project already has Video 1 and Audio 1, so those kinds count on from 2. A video track
    // goes in just after the first one, an audio track at the end, and text and subtitles at the
    // top. The added video track is not magnetic, while the added audio track ducks.
    const Case cases[] = {
        {TrackKind::video, "Video 2", 1, false, false},
        {TrackKind::audio, "Audio 2", 2, false, true},
        {TrackKind::text, "Text 1", 0, false, false},
        {TrackKind::subtitles, "Subtitles 1", 0, false, false},
    };
    for (const Case &c : cases) {
        Project p;
        p.tracks = Project::defaultTracks();
        const QUuid id = p.addTrack(c.kind);
        // Must stop on a mismatch, as the next line indexes the list with the expected place.
        ASSERT_EQ(p.trackIndex(id), c.index) << c.name.toStdString();
        const Track &t = p.tracks[c.index];
        EXPECT_EQ(t.name, c.name);
        EXPECT_EQ(t.isMagnetic, c.magnetic) << c.name.toStdString();
        EXPECT_EQ(t.ducks, c.ducks) << c.name.toStdString();
        EXPECT_TRUE(t.clips.isEmpty());
    }
}

TEST(TrackLayout, AddTrackIndexRules)
{
    // With no other track there, the added video track becomes magnetic, unlike the second one
    // above.
    Project empty;
    const QUuid first = empty.addTrack(TrackKind::video);
    EXPECT_EQ(empty.tracks[0].name, "Video 1");
    EXPECT_TRUE(empty.track(first)->isMagnetic);

    // With a text track on top the new video track goes to 0, where the default tracks alone put
    // it at 1.
    Project withText;
    withText.tracks = Project::defaultTracks();
    withText.addTrack(TrackKind::text);
    const QUuid video = withText.addTrack(TrackKind::video);
    EXPECT_EQ(withText.trackIndex(video), 0);

    Project three;
    three.tracks = Project::defaultTracks();
    three.addTrack(TrackKind::text);
    // A place outside the list is brought to the nearest end: 99 becomes 3, behind the three
    // tracks, and -2 becomes 0. The unnamed track is called Audio 3 because the number comes from
    // the count of audio tracks, and Far is one of them.
    EXPECT_EQ(three.trackIndex(three.addTrack(TrackKind::audio, QStringLiteral("Far"), 99)), 3);
    EXPECT_EQ(three.trackIndex(three.addTrack(TrackKind::audio, std::nullopt, -2)), 0);
    EXPECT_EQ(names(three), QStringList({"Audio 3", "Text 1", "Video 1", "Audio 1", "Far"}));
}

TEST(TrackLayout, SubtitleTracksCountFromTheSecond)
{
    Project p;
    p.tracks = Project::defaultTracks();
    // Here the first track has the bare name and the second gets the number 2, unlike addTrack,
    // which starts at "Subtitles 1". Each new one goes on top.
    p.addSubtitleTrack(SubtitleData {});
    p.addSubtitleTrack(SubtitleData {});
    EXPECT_EQ(names(p), QStringList({"Subtitles 2", "Subtitles", "Video 1", "Audio 1"}));
    EXPECT_TRUE(p.tracks[0].subtitles.has_value());
}

TEST(TrackLayout, MoveTrackClampsAndIgnoresNoOps)
{
    struct Case
    {
        int track;
        qsizetype by;
        QStringList expected;
    };
    // A step past either end stops there, so moving the first track up or the last one down
    // changes nothing. The largest and smallest steps the type holds must land at the ends as
    // well: A moved by the maximum gives B, C, A.
    const Case cases[] = {
        {0, 1, {"B", "A", "C"}},
        {0, -5, {"A", "B", "C"}},
        {2, 10, {"A", "B", "C"}},
        {2, -1, {"A", "C", "B"}},
        {0, std::numeric_limits<qsizetype>::max(), {"B", "C", "A"}},
        {2, std::numeric_limits<qsizetype>::min(), {"C", "A", "B"}},
    };
    for (const Case &c : cases) {
        Project p;
        for (const char *name : {"A", "B", "C"})
            p.addTrack(TrackKind::audio, QString::fromLatin1(name));
        p.moveTrack(p.tracks[c.track].id, c.by);
        EXPECT_EQ(names(p), c.expected) << c.track << " by " << c.by;
    }
    Project p;
    p.tracks = Project::defaultTracks();
    const Project before = p;
    // An id that no track has must leave the project as it was.
    p.moveTrack(QUuid::createUuid(), 1);
    EXPECT_EQ(p, before);
}

TEST(TrackLayout, PreferredTrackSkipsLockedAndOtherKinds)
{
    Project p;
    p.tracks = Project::defaultTracks();
    const QUuid lockedAudio = p.tracks[1].id;
    p.tracks[1].isLocked = true;
    const QUuid audio2 = p.addTrack(TrackKind::audio);
    const QUuid video = p.tracks[0].id;

    ASSERT_TRUE(p.preferredTrack(TrackKind::audio, lockedAudio));
    // The wish is for a locked track, so the next unlocked one of the kind is taken.
    EXPECT_EQ(p.preferredTrack(TrackKind::audio, lockedAudio)->id, audio2);
    // The wish names a video track while audio is asked for: the kind wins over the wish.
    EXPECT_EQ(p.preferredTrack(TrackKind::audio, video)->id, audio2);
    EXPECT_EQ(p.preferredTrack(TrackKind::video)->id, video);
    // With both audio tracks locked there is nothing to fall back on, and the answer is null, not
    // a locked track.
    p.track(audio2)->isLocked = true;
    EXPECT_EQ(p.preferredTrack(TrackKind::audio, lockedAudio), nullptr);
    EXPECT_EQ(p.preferredTrack(TrackKind::text), nullptr);
    // Hiding, unlike locking, does not rule a track out.
    p.tracks[0].isHidden = true;
    EXPECT_EQ(p.preferredTrack(TrackKind::video)->id, video);
}

TEST(TrackLayout, LookupsFindTheFirstMatch)
{
    // The same id is given to clips on two tracks. The search goes track by track and stops at the
    // first hit, here track 0 and clip 1.
    const QUuid shared = QUuid::createUuid();
    Project p;
    p.tracks = {make::track(TrackKind::video, {make::clip(0, 1), make::withID(shared, make::clip(1, 1))}),
                make::track(TrackKind::video, {make::withID(shared, make::clip(0, 2))})};
    const std::optional<Project::ClipLocation> at = p.locate(shared);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->track, 0);
    EXPECT_EQ(at->clip, 1);
    EXPECT_FALSE(p.locate(QUuid::createUuid()));
    EXPECT_EQ(p.track(QUuid::createUuid()), nullptr);
    EXPECT_FALSE(p.trackIndex(QUuid::createUuid()));
    EXPECT_EQ(p.allClips().size(), 3);
    // The clips are listed in track order, so the third is the one on the second track.
    EXPECT_EQ(p.allClips()[2].length(), 2);
    EXPECT_EQ(p.tracks[0].clip(shared)->timelineStart, 1);
}

TEST(TrackLayout, DurationsAndKindsIncludeHiddenAndMutedTracks)
{
    Project p;
    EXPECT_EQ(p.videoDuration(), 0);
    EXPECT_FALSE(p.hasVideo());

    // Ends at 3 + 4 = 7, and this counts though the track is hidden.
    Track hidden = make::track(TrackKind::video, {make::clip(3, 4)});
    hidden.isHidden = true;
    Track muted = make::track(TrackKind::audio, {make::clip(0, 2)});
    muted.isMuted = true;
    // The clip on this track has no effect on its end, which stays 0 because there are no
    // captions.
    Track subtitles = make::track(TrackKind::subtitles, {make::clip(0, 50)});
    Track emptyVideo = make::track(TrackKind::video);
    p.tracks = {subtitles, hidden, muted, emptyVideo};

    EXPECT_EQ(p.videoDuration(), 7);
    EXPECT_EQ(p.audioDuration(), 2);
    EXPECT_EQ(subtitles.end(), 0);
    EXPECT_TRUE(p.hasVideo());
    EXPECT_FALSE(p.anySolo());
    EXPECT_EQ(p.videoTracks().size(), 2);
    EXPECT_EQ(p.subtitleTracks().size(), 1);
    EXPECT_EQ(p.textTracks().size(), 0);
    // Leaves out the subtitles and the video track without clips, but keeps the hidden and the
    // muted one.
    const QList<Track> transcribable = p.transcribableTracks();
    ASSERT_EQ(transcribable.size(), 2);
    EXPECT_EQ(transcribable[0].id, hidden.id);
    EXPECT_EQ(transcribable[1].id, muted.id);
    // Solo counts on any kind of track, here on the subtitles.
    p.tracks[0].isSolo = true;
    EXPECT_TRUE(p.anySolo());
}

TEST(TrackLayout, InsertionIndexUsesClipMidpoints)
{
    // The clips run 0 to 2 and 2 to 6, so their midpoints are 1 and 4. A time before a midpoint
    // inserts ahead of that clip, and one exactly on it inserts after: 0.9 gives 0 and 1.0 gives
    // 1.
    const Track t = make::magnetic(make::track(TrackKind::video, {make::clip(0, 2), make::clip(2, 4)}));
    const std::pair<double, qsizetype> cases[] = {{0.9, 0}, {1.0, 1}, {3.9, 1}, {4.0, 2}, {100, 2}, {-1, 0}};
    for (const auto &[time, index] : cases)
        EXPECT_EQ(t.insertionIndex(time), index) << time;
    EXPECT_EQ(make::track(TrackKind::video).insertionIndex(5), 0);
}

TEST(TrackLayout, ClipIndexExcludesTheEnd)
{
    // A clip includes its start and excludes its end, so at 2.0 the second clip is found and at
    // 5.0 none.
    const Track t = make::track(TrackKind::video, {make::clip(0, 2), make::clip(2, 3)});
    EXPECT_EQ(t.clipIndex(0), 0);
    EXPECT_EQ(t.clipIndex(2.0), 1);
    EXPECT_FALSE(t.clipIndex(5.0));
    EXPECT_FALSE(t.clipIndex(-0.1));
    // Start and end are the same, so no time lies inside.
    const Track zeroLength = make::track(TrackKind::video, {make::clip(1, 0)});
    EXPECT_FALSE(zeroLength.clipIndex(1));
}

TEST(TrackLayout, NeighborsBoundTheRoomOfAClip)
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid();
    const Track t = make::track(TrackKind::video,
                                {make::withID(a, make::clip(0, 2)), make::withID(b, make::clip(2, 3)),
                                 make::withID(c, make::clip(6, 2))});
    // The room runs from the end of the clip before to the start of the one after: for b, from 2
    // to 6. With no clip before it starts at 0. An unknown id gets the whole timeline.
    const std::tuple<QUuid, double, double> cases[]
        = {{a, 0, 2}, {b, 2, 6}, {c, 5, kInf}, {QUuid::createUuid(), 0, kInf}};
    for (const auto &[id, previousEnd, nextStart] : cases) {
        const Track::Neighbors n = t.neighbors(id);
        EXPECT_EQ(n.previousEnd, previousEnd);
        EXPECT_EQ(n.nextStart, nextStart);
    }

    const QUuid late = QUuid::createUuid();
    // The first clip runs 0.4 milliseconds into the second. That is small enough to count as
    // touching, so each still bounds the other, with its exact time and not a rounded one.
    const Track touching = make::track(
        TrackKind::video, {make::withID(late, make::clip(0, 2.0004)), make::withID(b, make::clip(2, 3))});
    EXPECT_EQ(touching.neighbors(b).previousEnd, 2.0004);
    EXPECT_EQ(touching.neighbors(late).nextStart, 2);

    // Here the overlaps are a full second on each side: b runs 2 to 5 between clips of 0 to 3 and
    // 4 to 7. Neither neighbour counts as before or after it, so b is left unbounded.
    const Track overlapping = make::track(
        TrackKind::video, {make::clip(0, 3), make::withID(b, make::clip(2, 3)), make::clip(4, 3)});
    EXPECT_EQ(overlapping.neighbors(b).previousEnd, 0);
    EXPECT_EQ(overlapping.neighbors(b).nextStart, kInf);
}

TEST(TrackLayout, FreeStartFindsTheNearestFittingGap)
{
    struct Case
    {
        // The clips already on the track; some cases list them out of order or one inside another.
        ClipList clips;
        double length;
        double near;
        // Bounds the end of the placed clip, not its start: 3 seconds from 2 end at 5, which a
        // limit of 4 refuses and 5.0003 allows.
        std::optional<double> limit;
        std::optional<double> expected;
    };
    // Leaves a gap of three seconds, 2 to 5, and open time from 7.
    const ClipList twoClips = {make::clip(0, 2), make::clip(5, 2)};
    // In the gap the start moves as close to the wish as the length allows: 2.9996 seconds near 3
    // start at 5 - 2.9996 = 2.0004. A length of 3.0004 still fits by the tolerance, while 3.001
    // must go to 7. With a clip from 2 to 4 and a wish of 2.5, starts 1 and 4 are equally far, and
    // the earlier wins. A clip nested inside a longer one opens no gap at its own end, so the last
    // case gives 10 and not 5.
    const Case cases[] = {
        {twoClips, 2, 1.5, {}, 2},
        {twoClips, 4, 1.5, {}, 7},
        {twoClips, 2.9996, 3, {}, 2.0004},
        {twoClips, 3.0004, 3, {}, 1.9996},
        {twoClips, 3.001, 3, {}, 7},
        {{make::clip(2, 2)}, 1, 2.5, {}, 1},
        {{make::clip(0, 2)}, 3, 0, 4, std::nullopt},
        {{make::clip(0, 2)}, 3, 0, 5.0003, 2},
        {{make::clip(0, 2)}, 3, 0, 1, std::nullopt},
        {{make::clip(5, 2), make::clip(0, 2)}, 2, 1.5, {}, 2},
        {{}, 3, 10, {}, 10},
        {{make::clip(2, 2)}, 2.0004, 0, {}, 0},
        {{make::clip(2, 2)}, 2.0004, 1, {}, 0},
        {{}, 4.0003, 0, 4, 0},
        {{make::clip(0, 10), make::clip(2, 3)}, 1, 3, {}, 10},
    };
    for (const Case &c : cases) {
        const std::optional<double> got
            = make::track(TrackKind::video, c.clips).freeStart(c.length, c.near, std::nullopt, c.limit);
        // Stops when just one side has a value, so that both can be dereferenced below.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.length << " near " << c.near;
        if (got) {
            EXPECT_NEAR(*got, *c.expected, 1e-9) << c.length << " near " << c.near;
        }
    }
}

TEST(TrackLayout, FreeStartCanIgnoreTheMovingClip)
{
    const QUuid moving = QUuid::createUuid();
    // The moving clip fills 2 to 5 itself. Left out, its own place is free and it can stay at 2.
    // Counted, the nearest room for three seconds starts at 7.
    const Track t = make::track(TrackKind::video,
                                {make::clip(0, 2), make::withID(moving, make::clip(2, 3)), make::clip(5, 2)});
    EXPECT_EQ(t.freeStart(3, 2.5, moving), 2);
    EXPECT_EQ(t.freeStart(3, 2.5), 7);
}

TEST(TrackLayout, PlaceOnFreeAndMagneticTracks)
{
    Project p;
    p.tracks = {make::track(TrackKind::video),
                make::magnetic(make::track(TrackKind::video, {make::clip(0, 2), make::clip(0, 4)}))};
    // Both clips were given the start 0; packing lays them at 0 to 2 and 2 to 6.
    p.tracks[1].normalize();
    const Clip freeClip = make::clip(99, 3);
    // The start asked for decides, not the 99 the clip came with, and a negative one is held at 0.
    EXPECT_EQ(p.place(freeClip, p.tracks[0].id, -4), freeClip.id);
    EXPECT_EQ(p.tracks[0].clips[0].timelineStart, 0);

    const Clip inserted = make::clip(42, 3);
    // The time 1.0 is the midpoint of the first clip, so the new one goes second. It then runs 2
    // to 5 and pushes the last clip to 5 to 9.
    EXPECT_EQ(p.place(inserted, p.tracks[1].id, 1.0), inserted.id);
    const ClipList &packed = p.tracks[1].clips;
    ASSERT_EQ(packed.size(), 3);
    EXPECT_EQ(packed[1].id, inserted.id);
    EXPECT_EQ(packed[1].timelineStart, 2);
    EXPECT_EQ(packed[2].timelineStart, 5);
    EXPECT_EQ(packed[2].end(), 9);

    const Project before = p;
    // No track has this id, so nothing is placed and the project must stay equal to its copy.
    EXPECT_FALSE(p.place(make::clip(0, 1), QUuid::createUuid(), 0));
    EXPECT_EQ(p, before);
}

TEST(TrackLayout, PlacingManyClipsOnAFreeTrackLeavesNoOverlap)
{
    Project p;
    p.tracks = {make::track(TrackKind::video)};
    // Each clip asks for start 0, which is free only for the first, so the others must each find
    // room elsewhere.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(p.place(make::clip(0, 1.5), p.tracks[0].id, 0));
    const ClipList &clips = p.tracks[0].clips;
    // Allows for the half millisecond within which clips count as touching.
    for (qsizetype i = 1; i < clips.size(); ++i)
        EXPECT_GE(clips[i].timelineStart, clips[i - 1].end() - 0.0005);
}

TEST(TrackLayout, NormalizeSortsFreeTracksStablyAndPacksMagneticOnes)
{
    // The clips x and y both start at 1, so their order after sorting shows whether ties keep
    // their places.
    const QUuid x = QUuid::createUuid(), y = QUuid::createUuid(), five = QUuid::createUuid();
    Track free = make::track(TrackKind::video,
                             {make::withID(five, make::clip(5, 1)), make::withID(x, make::clip(1, 1)),
                              make::withID(y, make::clip(1, 2))});
    free.normalize();
    EXPECT_EQ(free.clips[0].id, x);
    EXPECT_EQ(free.clips[1].id, y);
    EXPECT_EQ(free.clips[2].id, five);
    EXPECT_EQ(free.clips[2].timelineStart, 5);

    // Laid out unpacked on purpose: the packing is what is tested.
    Track magnetic = make::track(TrackKind::video,
                                 {make::withID(five, make::clip(5, 1)), make::withID(x, make::clip(1, 1)),
                                  make::withID(y, make::clip(1, 2))});
    magnetic.isMagnetic = true;
    // Packing follows the list and not the starts: the clip that started at 5 is first in the
    // list, so it goes to 0, and the others follow at 1 and 2.
    magnetic.normalize();
    EXPECT_EQ(magnetic.clips[0].id, five);
    EXPECT_EQ(magnetic.clips[0].timelineStart, 0);
    EXPECT_EQ(magnetic.clips[1].timelineStart, 1);
    EXPECT_EQ(magnetic.clips[2].timelineStart, 2);
}

// However the clips were moved, a free track ends in the order a stable sort by start gives (ties
// keep their order), whether one clip is out of place or several.
TEST(TrackLayout, NormalizeOfAFreeTrackOrdersAsAStableSortWhateverMoved)
{
    // A fixed seed gives the same rounds on each run, so a failing round number can be found
    // again.
    std::mt19937 random(1217);
    const auto startsEarlier = [](const Clip &a, const Clip &b) { return a.timelineStart < b.timelineStart; };
    for (int round = 0; round < 400; ++round) {
        Track track = make::track(TrackKind::video);
        // The clips are made with an integer division, i / 3, so they start in threes at 0, 0, 0,
        // 1, 1, 1 and so on. The track is in order but full of ties before anything moves.
        const int count = 1 + int(random() % 150);
        for (int i = 0; i < count; ++i)
            track.clips.append(make::clip(i / 3, 0.2));
        // Moves one to three clips, possibly the same one twice. The new starts are thirds from 0
        // to 59 / 3, so some land exactly on a whole second and form new ties.
        for (int moved = 0, moves = 1 + int(random() % 3); moved < moves; ++moved)
            track.clips[qsizetype(random() % quint32(count))].timelineStart = double(random() % 60) / 3;
        // Must be copied before normalize, as the order of ties depends on the list as it was
        // then.
        QList<Clip> expected = track.clips.toList();
        std::stable_sort(expected.begin(), expected.end(), startsEarlier);
        track.normalize();
        ASSERT_EQ(track.clips.toList(), expected) << "round " << round;
    }
}

// Moving one clip of a long free track rewrites the clips around its old and new places only: the
// rest stay the very clips the version before holds.
TEST(TrackLayout, NormalizeAfterAMoveKeepsTheRestOfTheTrackShared)
{
    Track track = make::track(TrackKind::video);
    for (int i = 0; i < 2000; ++i)
        track.clips.append(make::clip(i, 1));
    // Shares its clips with the track, so the addresses below can tell which clips were left
    // alone.
    const Track before = track;
    // The clip goes from place 1500 to 201, just after the one that starts at 200. Those between
    // move up one place, so the clip now at 1000 was at 999 before, while 100 and 1999 stay put.
    track.clips[1500].timelineStart = 200.5;
    track.normalize();
    EXPECT_EQ(track.clips.at(201).timelineStart, 200.5);
    // Compares addresses and not values, because a rewritten clip with equal content would pass a
    // comparison by value.
    EXPECT_EQ(&track.clips.at(1000), &before.clips.at(999));
    EXPECT_EQ(&track.clips.at(1999), &before.clips.at(1999));
    EXPECT_EQ(&track.clips.at(100), &before.clips.at(100));
}

// Clips of zero or negative length, as a hand-edited file may hold, cover no time and are never
// split, on free and magnetic tracks alike.
TEST(TrackLayout, DegenerateClipsCoverNothing)
{
    // Two clips of no length, at 3 and -4, and one that ends two seconds before it starts.
    const ClipList degenerate = {make::clip(3, 0), make::clip(1, -2), make::clip(-4, 0)};
    for (const bool magnetic : {false, true}) {
        Project p;
        p.tracks = {make::track(TrackKind::video, degenerate)};
        p.tracks[0].isMagnetic = magnetic;
        p.tracks[0].normalize();
        for (const Clip &c : p.tracks[0].clips) {
            // Asks at the clip's own start, the one time a zero-length clip could be thought to
            // cover.
            EXPECT_FALSE(p.tracks[0].clipIndex(c.timelineStart)) << magnetic;
            EXPECT_FALSE(p.split(c.id, std::nullopt, c.timelineStart)) << magnetic;
        }
        const Clip added = make::clip(0, 1);
        ASSERT_TRUE(p.place(added, p.tracks[0].id, 0));
        const Clip &placed = *p.tracks[0].clip(added.id);
        // Asks half a second into the new clip. The lookup must pass over the degenerate ones,
        // wherever they ended up around it, and find the new clip's own place.
        EXPECT_EQ(p.tracks[0].clipIndex(placed.timelineStart + 0.5),
                  p.tracks[0].clips.toList().indexOf(placed))
            << magnetic;
    }
}

} // namespace
