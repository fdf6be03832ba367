// Trimming an edge and dragging a level line: the limits of the source, the shortest length, the
// neighbours on free tracks, snapping of the moving edge, and where the playhead and the viewer's
// frame go.

#include "timeline/gestures/ClipTrim.h"
#include "fixtures/Builders.h"
#include "timeline/gestures/SnapIndex.h"
#include "timeline/gestures/VolumeDrag.h"

#include <gtest/gtest.h>

#include <limits>

using namespace timeline;

namespace {

constexpr double kTrimPixelsPerSecond = 80;
constexpr double never = std::numeric_limits<double>::infinity();

const Snap noSnap = [](double time) { return time; };

TEST(ClipTrim, EachEdgeStopsAtTheSourceTheShortestLengthAndOnFreeTracksAtTheNeighbours)
{
    // Plays source 1...5 from 2 s; the previous clip ends at 1.5, the next starts at 8.
    const Clip clip = make::sourceClip(2, 1, 5);
    struct Case
    {
        Edge edge;
        double deltaX;
        bool magnetic;
        double maxSource;
        double sourceStart, sourceEnd, timelineStart;
    };
    const Case cases[] = {
        {Edge::trailing, 1e6, false, 10, 1, 7, 2}, // the next clip's start
        {Edge::trailing, 1e6, true, 10, 1, 10, 2}, // the media's end
        {Edge::trailing, 1e6, true, 3600, 1, 3600, 2}, // a placeholder or a text
        {Edge::trailing, -1e6, false, 10, 1, 1.1, 2}, // 0.1 s
        {Edge::trailing, 40, false, 10, 1, 5.5, 2},
        {Edge::leading, -1e6, false, 10, 0.5, 5, 1.5}, // the previous clip's end
        {Edge::leading, -1e6, true, 10, 0, 5, 1}, // the source's start
        {Edge::leading, 1e6, false, 10, 4.9, 5, 5.9}, // 0.1 s before the end
        {Edge::leading, 40, true, 10, 1.5, 5, 2.5},
    };
    for (const Case &c : cases) {
        const TrimRequest request {
            clip, c.edge, c.deltaX, kTrimPixelsPerSecond, {c.maxSource, c.magnetic, {1.5, 8}}};
        const Clip trimmed = trimmedClip(request, noSnap);
        EXPECT_DOUBLE_EQ(trimmed.sourceStart, c.sourceStart) << c.deltaX;
        EXPECT_DOUBLE_EQ(trimmed.sourceEnd, c.sourceEnd) << c.deltaX;
        EXPECT_DOUBLE_EQ(trimmed.timelineStart, c.timelineStart) << c.deltaX;
        EXPECT_GE(trimmed.length(), 0.1) << c.deltaX;
    }
    const Clip first = make::sourceClip(0.5, 0.7, 3);
    const TrimRequest toShortest {first, Edge::trailing, -1e6, kTrimPixelsPerSecond, {10, false, {0, never}}};
    EXPECT_GE(trimmedClip(toShortest, noSnap).length(), 0.1) << "0.7 + 0.1 - 0.7 rounds below 0.1";
    const TrimRequest toTimeZero {first, Edge::leading, -1e6, kTrimPixelsPerSecond, {10, false, {0, never}}};
    EXPECT_DOUBLE_EQ(trimmedClip(toTimeZero, noSnap).timelineStart, 0) << "not before time 0";
}

TEST(ClipTrim, TheMovingEdgeSnapsAndThePlayheadAndFrameFollowIt)
{
    const Clip clip = make::sourceClip(2, 3, 5); // ends at 4 on the timeline
    const Project project = make::project({make::track(TrackKind::video, {clip})});
    const SnapIndex index(project, clip.id);
    const Snap snap = [&](double time) { return index.snapped(time, 6.5, kTrimPixelsPerSecond); };
    // The end wanted at 6.45 lies 4 points from the playhead.
    const Clip trailing
        = trimmedClip({clip, Edge::trailing, 196, kTrimPixelsPerSecond, {10, false, {0, never}}}, snap);
    EXPECT_DOUBLE_EQ(trailing.end(), 6.5);
    const Clip leading
        = trimmedClip({clip, Edge::leading, -156, kTrimPixelsPerSecond, {10, false, {0, never}}}, snap);
    EXPECT_DOUBLE_EQ(leading.timelineStart, 0) << "a start wanted at 0.05 snaps to 0";
    EXPECT_DOUBLE_EQ(leading.sourceStart, 1);

    EXPECT_DOUBLE_EQ(trimSeekTime(trailing, Edge::trailing), 6.5 - 1.0 / 30);
    EXPECT_DOUBLE_EQ(trimSourceTime(trailing, Edge::trailing), 7.5 - 1.0 / 30);
    EXPECT_DOUBLE_EQ(trimSeekTime(leading, Edge::leading), 0);
    EXPECT_DOUBLE_EQ(trimSourceTime(leading, Edge::leading), 1);
    const Clip blink = make::sourceClip(3, 2, 2.02);
    EXPECT_DOUBLE_EQ(trimSeekTime(blink, Edge::trailing), 3) << "not before the start";
    EXPECT_DOUBLE_EQ(trimSourceTime(blink, Edge::trailing), 2);
}

TEST(VolumeDrag, TheWholeTravelSpansZeroTo150PercentAndNear100LandsOn100)
{
    struct Case
    {
        float original;
        double dy;
        float expected;
    };
    const Case cases[] = {
        {0, -58, 1.5f}, // a 64-point video row travels 58 points
        {0, -100, 1.5f},
        {1.5f, 58, 0},
        {1.5f, 200, 0},
        {1, 0, 1},
        {1, -2, 1}, // 105.2 %: within 0.06 of 100 %
        {1, -2.4, 1.0621f}, // 106.2 %
        {0, -58.0 * 0.5, 0.75f},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(VolumeDrag::draggedVolume(c.original, 100, 100 + c.dy, 64), c.expected, 1e-4) << c.dy;
}

} // namespace
