/*
 * Checks how a CompositionTrack lays out inserted source ranges, finds the segment at a time and
 * refuses bad ranges, then how a Composition numbers its tracks. Times are whole ticks of 1/600 s,
 * so they compare exactly. The layout helper turns a track's segments into Placed rows, which lets
 * a table state a whole expected timeline.
 */
#include "fixtures/MediaFixtures.h"
#include "platform/av/composition/Composition.h"

#include <gtest/gtest.h>

using av::Asset;
using av::Composition;
using av::CompositionTrack;
using av::MediaTime;
using av::MediaTimeRange;
using av::TrackType;

namespace {

MediaTime ticks(qint64 value)
{
    return MediaTime(value, 600);
}

// The second number is a duration, not an end: range(60, 300) runs from tick 60 to 360.
MediaTimeRange range(qint64 start, qint64 duration)
{
    return {ticks(start), ticks(duration)};
}

std::shared_ptr<const Asset> movie()
{
    // Static, so the file is opened once, on the first call, and shared by the tests.
    static const std::shared_ptr<const Asset> asset
        = Asset::open(fixtures::media(QStringLiteral("portrait.mp4"))).value();
    return asset;
}

// Each segment as {target start, target duration, source start or -1 for a gap}.
struct Placed
{
    qint64 at;
    qint64 duration;
    qint64 source;

    // Lets a whole vector of rows be compared in one EXPECT_EQ.
    bool operator==(const Placed &) const = default;
};

std::vector<Placed> layout(const CompositionTrack &track)
{
    std::vector<Placed> placed;
    for (const av::CompositionSegment &segment : track.segments()) {
        // Only the tick counts are kept, so the rows hold while segments stay in 600ths of a
        // second. No real source start can be -1, since inserts before 0 are refused.
        placed.push_back({segment.target.start.value(), segment.target.duration.value(),
                          segment.isEmpty() ? -1 : segment.source.start.value()});
        // Inserted media plays at its own speed, so both lengths must agree; a gap has no source
        // to compare.
        if (!segment.isEmpty()) {
            EXPECT_EQ(segment.source.duration, segment.target.duration);
        }
    }
    return placed;
}

} // namespace

TEST(CompositionTrack, insertingPastTheEndLeavesAGapAndInsertingInsidePushesLaterContent)
{
    const av::AssetTrack video = *movie()->firstTrack(TrackType::video);
    struct Insert
    {
        MediaTimeRange source;
        qint64 at;
    };
    struct Row
    {
        const char *name;
        std::vector<Insert> inserts;
        std::vector<Placed> expected;
    };
    // In the split row, 60 ticks inserted at 1 cut 0–600 into 1 and 599 ticks. The rest moves to
    // 61 and reads on from source tick 1, so nothing is lost or repeated. In the gap row the clip
    // at 1200 moves to 1260.
    const Row rows[] = {
        {"end to end", {{range(0, 600), 0}, {range(60, 300), 600}}, {{0, 600, 0}, {600, 300, 60}}},
        {"after a gap", {{range(0, 600), 600}}, {{0, 600, -1}, {600, 600, 0}}},
        {"at a segment's start",
         {{range(0, 600), 0}, {range(0, 600), 600}, {range(120, 60), 600}},
         {{0, 600, 0}, {600, 60, 120}, {660, 600, 0}}},
        {"inside a segment splits it",
         {{range(0, 600), 0}, {range(900, 60), 1}},
         {{0, 1, 0}, {1, 60, 900}, {61, 599, 1}}},
        {"inside a gap splits the gap",
         {{range(0, 600), 1200}, {range(0, 60), 300}},
         {{0, 300, -1}, {300, 60, 0}, {360, 900, -1}, {1260, 600, 0}}},
    };
    for (const Row &row : rows) {
        Composition composition;
        CompositionTrack &track = *composition.track(composition.addTrack(TrackType::video));
        // Inserts run in order, so each position refers to the timeline the earlier ones left.
        for (const Insert &insert : row.inserts)
            EXPECT_TRUE(track.insertTimeRange(insert.source, movie(), video, ticks(insert.at))) << row.name;
        EXPECT_EQ(layout(track), row.expected) << row.name;
        EXPECT_EQ(composition.duration(), ticks(row.expected.back().at + row.expected.back().duration))
            << row.name;
    }
}

// A time finds the one segment whose target holds it, gaps included, as a walk of every segment
// would: at each start, a tick before each end, and past the track's end (none).
TEST(CompositionTrack, aTimeFindsTheSegmentThatHoldsIt)
{
    const av::AssetTrack video = *movie()->firstTrack(TrackType::video);
    CompositionTrack track(1, TrackType::video);
    // Starts come every 10 ticks, every third one 4 later, with lengths of 1 to 7, which leaves
    // gaps of many sizes. Some inserts also split: i = 6 fills 64–71, then i = 7 lands at 70,
    // giving 64–70, 70–71 and 71–72.
    for (qint64 i = 0; i < 300; ++i)
        track.insertTimeRange(range(0, 1 + i % 7), movie(), video, ticks(i * 10 + (i % 3 == 0 ? 4 : 0)));
    const av::CompositionSegments &segments = track.segments();
    // The slow but plain answer to compare with; the segment count stands for "none", as it must
    // for indexAt.
    const auto walked = [&](const MediaTime &time) {
        for (qsizetype i = 0; i < segments.size(); ++i)
            if (segments[i].target.contains(time))
                return i;
        return segments.size();
    };
    for (qint64 tick = -1; tick <= track.end().value() + 2; ++tick) {
        // ASSERT stops at the first wrong tick, as the loop covers about 3000 of them.
        ASSERT_EQ(track.indexAt(ticks(tick)), walked(ticks(tick))) << "tick " << tick;
        const av::CompositionSegment *found = track.segmentAt(ticks(tick));
        ASSERT_EQ(found == nullptr, walked(ticks(tick)) == segments.size()) << "tick " << tick;
    }
    EXPECT_EQ(CompositionTrack(2, TrackType::audio).segmentAt(ticks(0)), nullptr);
}

TEST(CompositionTrack, refusesRangesItCannotPlaceAndChangesNothing)
{
    const av::AssetTrack video = *movie()->firstTrack(TrackType::video);
    const av::AssetTrack sound = *movie()->firstTrack(TrackType::audio);
    struct Row
    {
        const char *name;
        MediaTimeRange source;
        qint64 at;
        bool withAsset;
        const av::AssetTrack &track;
    };
    // Each row breaks one rule and keeps the others, so a refusal points to that rule.
    const Row rows[] = {
        {"empty range", range(0, 0), 0, true, video},
        {"negative duration", range(600, -60), 0, true, video},
        {"source before 0", range(-1, 60), 0, true, video},
        {"before the timeline", range(0, 60), -1, true, video},
        {"no asset", range(0, 60), 0, false, video},
        {"sound into a video track", range(0, 60), 0, true, sound},
    };
    for (const Row &row : rows) {
        // A new track for each row, so even a gap left behind by a refused insert would show.
        CompositionTrack track(1, TrackType::video);
        EXPECT_FALSE(
            track.insertTimeRange(row.source, row.withAsset ? movie() : nullptr, row.track, ticks(row.at)))
            << row.name;
        EXPECT_TRUE(track.segments().isEmpty()) << row.name;
    }
}

// Video and audio tracks share one count. Ids 0 and 4 lie just outside the three handed out and
// give null, and tracks without segments add no duration.
TEST(Composition, handsOutTrackIdsFromOneInCreationOrder)
{
    Composition composition;
    EXPECT_EQ(composition.addTrack(TrackType::video), 1);
    EXPECT_EQ(composition.addTrack(TrackType::audio), 2);
    EXPECT_EQ(composition.addTrack(TrackType::video), 3);
    EXPECT_EQ(composition.track(2)->type(), TrackType::audio);
    EXPECT_EQ(composition.track(0), nullptr);
    EXPECT_EQ(composition.track(4), nullptr);
    EXPECT_EQ(composition.duration(), MediaTime());
}
