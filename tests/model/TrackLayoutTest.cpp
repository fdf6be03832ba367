#include "model/Project.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

Clip clipAt(double start, double length, QUuid id = QUuid::createUuid())
{
    Clip c;
    c.id = id;
    c.assetID = QUuid::createUuid();
    c.timelineStart = start;
    c.sourceStart = 0;
    c.sourceEnd = length;
    return c;
}

Track trackOf(QList<Clip> clips, bool magnetic = false, TrackKind kind = TrackKind::video)
{
    Track t;
    t.id = QUuid::createUuid();
    t.kind = kind;
    t.isMagnetic = magnetic;
    t.clips = std::move(clips);
    return t;
}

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
    Project empty;
    const QUuid first = empty.addTrack(TrackKind::video);
    EXPECT_EQ(empty.tracks[0].name, "Video 1");
    EXPECT_TRUE(empty.track(first)->isMagnetic);

    Project withText;
    withText.tracks = Project::defaultTracks();
    withText.addTrack(TrackKind::text);
    const QUuid video = withText.addTrack(TrackKind::video);
    EXPECT_EQ(withText.trackIndex(video), 0);

    Project three;
    three.tracks = Project::defaultTracks();
    three.addTrack(TrackKind::text);
    EXPECT_EQ(three.trackIndex(three.addTrack(TrackKind::audio, QStringLiteral("Far"), 99)), 3);
    EXPECT_EQ(three.trackIndex(three.addTrack(TrackKind::audio, std::nullopt, -2)), 0);
    EXPECT_EQ(names(three), QStringList({"Audio 3", "Text 1", "Video 1", "Audio 1", "Far"}));
}

TEST(TrackLayout, SubtitleTracksCountFromTheSecond)
{
    Project p;
    p.tracks = Project::defaultTracks();
    p.addSubtitleTrack(SubtitleData{});
    p.addSubtitleTrack(SubtitleData{});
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
    EXPECT_EQ(p.preferredTrack(TrackKind::audio, lockedAudio)->id, audio2);
    EXPECT_EQ(p.preferredTrack(TrackKind::audio, video)->id, audio2);
    EXPECT_EQ(p.preferredTrack(TrackKind::video)->id, video);
    p.track(audio2)->isLocked = true;
    EXPECT_EQ(p.preferredTrack(TrackKind::audio, lockedAudio), nullptr);
    EXPECT_EQ(p.preferredTrack(TrackKind::text), nullptr);
    p.tracks[0].isHidden = true;
    EXPECT_EQ(p.preferredTrack(TrackKind::video)->id, video);
}

TEST(TrackLayout, LookupsFindTheFirstMatch)
{
    const QUuid shared = QUuid::createUuid();
    Project p;
    p.tracks = {trackOf({clipAt(0, 1), clipAt(1, 1, shared)}), trackOf({clipAt(0, 2, shared)})};
    const std::optional<Project::ClipLocation> at = p.locate(shared);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->track, 0);
    EXPECT_EQ(at->clip, 1);
    EXPECT_FALSE(p.locate(QUuid::createUuid()));
    EXPECT_EQ(p.track(QUuid::createUuid()), nullptr);
    EXPECT_FALSE(p.trackIndex(QUuid::createUuid()));
    EXPECT_EQ(p.allClips().size(), 3);
    EXPECT_EQ(p.allClips()[2].length(), 2);
    EXPECT_EQ(p.tracks[0].clip(shared)->timelineStart, 1);
}

TEST(TrackLayout, DurationsAndKindsIncludeHiddenAndMutedTracks)
{
    Project p;
    EXPECT_EQ(p.videoDuration(), 0);
    EXPECT_FALSE(p.hasVideo());

    Track hidden = trackOf({clipAt(3, 4)});
    hidden.isHidden = true;
    Track muted = trackOf({clipAt(0, 2)}, false, TrackKind::audio);
    muted.isMuted = true;
    Track subtitles = trackOf({clipAt(0, 50)}, false, TrackKind::subtitles);
    Track emptyVideo = trackOf({});
    p.tracks = {subtitles, hidden, muted, emptyVideo};

    EXPECT_EQ(p.videoDuration(), 7);
    EXPECT_EQ(p.audioDuration(), 2);
    EXPECT_EQ(subtitles.end(), 0);
    EXPECT_TRUE(p.hasVideo());
    EXPECT_FALSE(p.anySolo());
    EXPECT_EQ(p.videoTracks().size(), 2);
    EXPECT_EQ(p.subtitleTracks().size(), 1);
    EXPECT_EQ(p.textTracks().size(), 0);
    const QList<Track> transcribable = p.transcribableTracks();
    ASSERT_EQ(transcribable.size(), 2);
    EXPECT_EQ(transcribable[0].id, hidden.id);
    EXPECT_EQ(transcribable[1].id, muted.id);
    p.tracks[0].isSolo = true;
    EXPECT_TRUE(p.anySolo());
}

TEST(TrackLayout, InsertionIndexUsesClipMidpoints)
{
    const Track t = trackOf({clipAt(0, 2), clipAt(2, 4)}, true);
    const std::pair<double, qsizetype> cases[] = {{0.9, 0}, {1.0, 1}, {3.9, 1}, {4.0, 2}, {100, 2}, {-1, 0}};
    for (const auto &[time, index] : cases)
        EXPECT_EQ(t.insertionIndex(time), index) << time;
    EXPECT_EQ(trackOf({}).insertionIndex(5), 0);
}

TEST(TrackLayout, ClipIndexExcludesTheEnd)
{
    const Track t = trackOf({clipAt(0, 2), clipAt(2, 3)});
    EXPECT_EQ(t.clipIndex(0), 0);
    EXPECT_EQ(t.clipIndex(2.0), 1);
    EXPECT_FALSE(t.clipIndex(5.0));
    EXPECT_FALSE(t.clipIndex(-0.1));
    const Track zeroLength = trackOf({clipAt(1, 0)});
    EXPECT_FALSE(zeroLength.clipIndex(1));
}

TEST(TrackLayout, NeighborsBoundTheRoomOfAClip)
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid();
    const Track t = trackOf({clipAt(0, 2, a), clipAt(2, 3, b), clipAt(6, 2, c)});
    const std::tuple<QUuid, double, double> cases[] = {
        {a, 0, 2}, {b, 2, 6}, {c, 5, kInf}, {QUuid::createUuid(), 0, kInf}};
    for (const auto &[id, previousEnd, nextStart] : cases) {
        const Track::Neighbors n = t.neighbors(id);
        EXPECT_EQ(n.previousEnd, previousEnd);
        EXPECT_EQ(n.nextStart, nextStart);
    }

    const QUuid late = QUuid::createUuid();
    const Track touching = trackOf({clipAt(0, 2.0004, late), clipAt(2, 3, b)});
    EXPECT_EQ(touching.neighbors(b).previousEnd, 2.0004);
    EXPECT_EQ(touching.neighbors(late).nextStart, 2);

    const Track overlapping = trackOf({clipAt(0, 3), clipAt(2, 3, b), clipAt(4, 3)});
    EXPECT_EQ(overlapping.neighbors(b).previousEnd, 0);
    EXPECT_EQ(overlapping.neighbors(b).nextStart, kInf);
}

TEST(TrackLayout, FreeStartFindsTheNearestFittingGap)
{
    struct Case
    {
        QList<Clip> clips;
        double length;
        double near;
        std::optional<double> limit;
        std::optional<double> expected;
    };
    const QList<Clip> twoClips = {clipAt(0, 2), clipAt(5, 2)};
    const Case cases[] = {
        {twoClips, 2, 1.5, {}, 2},
        {twoClips, 4, 1.5, {}, 7},
        {twoClips, 2.9996, 3, {}, 2.0004},
        {twoClips, 3.0004, 3, {}, 1.9996},
        {twoClips, 3.001, 3, {}, 7},
        {{clipAt(2, 2)}, 1, 2.5, {}, 1},
        {{clipAt(0, 2)}, 3, 0, 4, std::nullopt},
        {{clipAt(0, 2)}, 3, 0, 5.0003, 2},
        {{clipAt(0, 2)}, 3, 0, 1, std::nullopt},
        {{clipAt(5, 2), clipAt(0, 2)}, 2, 1.5, {}, 2},
        {{}, 3, 10, {}, 10},
        {{clipAt(2, 2)}, 2.0004, 0, {}, 0},
        {{clipAt(2, 2)}, 2.0004, 1, {}, 0},
        {{}, 4.0003, 0, 4, 0},
        {{clipAt(0, 10), clipAt(2, 3)}, 1, 3, {}, 10},
    };
    for (const Case &c : cases) {
        const std::optional<double> got = trackOf(c.clips).freeStart(c.length, c.near, std::nullopt, c.limit);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.length << " near " << c.near;
        if (got) {
            EXPECT_NEAR(*got, *c.expected, 1e-9) << c.length << " near " << c.near;
        }
    }
}

TEST(TrackLayout, FreeStartCanIgnoreTheMovingClip)
{
    const QUuid moving = QUuid::createUuid();
    const Track t = trackOf({clipAt(0, 2), clipAt(2, 3, moving), clipAt(5, 2)});
    EXPECT_EQ(t.freeStart(3, 2.5, moving), 2);
    EXPECT_EQ(t.freeStart(3, 2.5), 7);
}

TEST(TrackLayout, PlaceOnFreeAndMagneticTracks)
{
    Project p;
    p.tracks = {trackOf({}), trackOf({clipAt(0, 2), clipAt(0, 4)}, true)};
    p.tracks[1].normalize();
    const Clip freeClip = clipAt(99, 3);
    EXPECT_EQ(p.place(freeClip, p.tracks[0].id, -4), freeClip.id);
    EXPECT_EQ(p.tracks[0].clips[0].timelineStart, 0);

    const Clip inserted = clipAt(42, 3);
    EXPECT_EQ(p.place(inserted, p.tracks[1].id, 1.0), inserted.id);
    const QList<Clip> &packed = p.tracks[1].clips;
    ASSERT_EQ(packed.size(), 3);
    EXPECT_EQ(packed[1].id, inserted.id);
    EXPECT_EQ(packed[1].timelineStart, 2);
    EXPECT_EQ(packed[2].timelineStart, 5);
    EXPECT_EQ(packed[2].end(), 9);

    const Project before = p;
    EXPECT_FALSE(p.place(clipAt(0, 1), QUuid::createUuid(), 0));
    EXPECT_EQ(p, before);
}

TEST(TrackLayout, PlacingManyClipsOnAFreeTrackLeavesNoOverlap)
{
    Project p;
    p.tracks = {trackOf({})};
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(p.place(clipAt(0, 1.5), p.tracks[0].id, 0));
    const QList<Clip> &clips = p.tracks[0].clips;
    for (qsizetype i = 1; i < clips.size(); ++i)
        EXPECT_GE(clips[i].timelineStart, clips[i - 1].end() - 0.0005);
}

TEST(TrackLayout, NormalizeSortsFreeTracksStablyAndPacksMagneticOnes)
{
    const QUuid x = QUuid::createUuid(), y = QUuid::createUuid(), five = QUuid::createUuid();
    Track free = trackOf({clipAt(5, 1, five), clipAt(1, 1, x), clipAt(1, 2, y)});
    free.normalize();
    EXPECT_EQ(free.clips[0].id, x);
    EXPECT_EQ(free.clips[1].id, y);
    EXPECT_EQ(free.clips[2].id, five);
    EXPECT_EQ(free.clips[2].timelineStart, 5);

    Track magnetic = trackOf({clipAt(5, 1, five), clipAt(1, 1, x), clipAt(1, 2, y)}, true);
    magnetic.normalize();
    EXPECT_EQ(magnetic.clips[0].id, five);
    EXPECT_EQ(magnetic.clips[0].timelineStart, 0);
    EXPECT_EQ(magnetic.clips[1].timelineStart, 1);
    EXPECT_EQ(magnetic.clips[2].timelineStart, 2);
}

// Clips of zero or negative length, as a hand-edited file may hold, cover no time and are never
// split, on free and magnetic tracks alike.
TEST(TrackLayout, DegenerateClipsCoverNothing)
{
    const QList<Clip> degenerate = {clipAt(3, 0), clipAt(1, -2), clipAt(-4, 0)};
    for (const bool magnetic : {false, true}) {
        Project p;
        p.tracks = {trackOf(degenerate, magnetic)};
        p.tracks[0].normalize();
        for (const Clip &c : p.tracks[0].clips) {
            EXPECT_FALSE(p.tracks[0].clipIndex(c.timelineStart)) << magnetic;
            EXPECT_FALSE(p.split(c.id, std::nullopt, c.timelineStart)) << magnetic;
        }
        const Clip added = clipAt(0, 1);
        ASSERT_TRUE(p.place(added, p.tracks[0].id, 0));
        const Clip &placed = *p.tracks[0].clip(added.id);
        EXPECT_EQ(p.tracks[0].clipIndex(placed.timelineStart + 0.5), p.tracks[0].clips.indexOf(placed)) << magnetic;
    }
}

} // namespace
