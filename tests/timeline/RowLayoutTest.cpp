// The rows' geometry, the zoom and scroll ranges, and the ruler's steps and labels.

#include "timeline/scene/RowLayout.h"
#include "fixtures/Builders.h"
#include "timeline/scene/RulerDrawer.h"
#include "timeline/scene/Viewport.h"

#include <gtest/gtest.h>

namespace {

using namespace timeline;

// Checks the arithmetic that turns tracks and times into points: row tops and heights, time to x
// and back, the zoom and scroll limits, and the ruler's marks. The functions are called directly
// with tables of input and the expected numbers, without a scene or a window. They share one
// geometry, with content starting 16 points from the left and rows starting 32 points from the
// top, so a change to either constant shows up in several tests at once.
struct RowCase
{
    const char *name;
    QList<TrackKind> kinds;
    QList<double> tops;
    QList<double> heights;
    double total;
};

TEST(RowLayout, RowsStackByKindWithGapsAndTheTotalIsAtLeast190)
{
    using enum TrackKind;
    const RowCase cases[] = {
        {"none", {}, {}, {}, 190},
        {"one video", {video}, {32}, {64}, 190},
        {"video, audio, text", {video, audio, text}, {32, 102, 144}, {64, 36, 34}, 214},
        {"all four kinds", {video, audio, subtitles, text}, {32, 102, 144, 178}, {64, 36, 28, 34}, 248},
    };
    for (const RowCase &row : cases) {
        QList<Track> tracks;
        for (const TrackKind kind : row.kinds)
            tracks.append(make::track(kind));
        // One locked track among unlocked ones shows that the flag is read from each row's own
        // track.
        if (!tracks.isEmpty())
            tracks.first().isLocked = true;
        const QList<RowLayout> rows = Metrics::rows(tracks);
        ASSERT_EQ(rows.size(), row.kinds.size()) << row.name;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows.at(i).trackID, tracks.at(i).id) << row.name;
            // Each top is the row above plus a gap of 6: audio at 32 + 64 + 6 = 102, subtitles at
            // 102 + 36 + 6 = 144, text at 144 + 28 + 6 = 178. The total adds 36 below the last
            // row, 178 + 34 + 36 = 248, and is raised to 190 when it comes out smaller.
            EXPECT_EQ(rows.at(i).y, row.tops.at(i)) << row.name;
            EXPECT_EQ(rows.at(i).height, row.heights.at(i)) << row.name;
            EXPECT_EQ(rows.at(i).isLocked, i == 0) << row.name;
        }
        EXPECT_EQ(Metrics::totalHeight(tracks), row.total) << row.name;
    }
}

TEST(RowLayout, TimeMapsToXFromTheLeftInset)
{
    EXPECT_EQ(Metrics::x(2.5, 80), 216);
    EXPECT_EQ(Metrics::time(16, 0, 80), 0);
    // The scroll is added back before the inset is taken off: (176 + 40 - 16) / 80 = 2.5.
    EXPECT_EQ(Metrics::time(216 - 40, 40, 80), 2.5);
}

TEST(Viewport, ZoomStaysInRangeAndFittingLeavesRoomOnTheRight)
{
    EXPECT_EQ(Viewport::clampZoom(0), 6);
    EXPECT_EQ(Viewport::clampZoom(-3), 6);
    EXPECT_EQ(Viewport::clampZoom(1e9), 400);
    // Fitting keeps 56 points free: (1000 - 56) / 60 = 15.733. The result is clamped like any
    // zoom, so 0.1 s would give 9440 and gets 400, and a view of 30 points, less than the free
    // room, gets 6. A duration of zero has no fitting zoom and gives no value.
    EXPECT_NEAR(*Viewport::fitZoom(60, 1000), 15.733, 0.001);
    EXPECT_EQ(*Viewport::fitZoom(0.1, 1000), 400);
    EXPECT_EQ(*Viewport::fitZoom(60, 30), 6);
    EXPECT_FALSE(Viewport::fitZoom(0, 1000));
    // The time under the anchor stays there.
    const double scroll = Viewport::anchoredScrollX(300, 50, 80, 160);
    // At 80 points a second the anchor stands over (300 + 50 - 16) / 80 = 4.175 s. Keeping that
    // time there at 160 takes a scroll of 4.175 * 160 + 16 - 300 = 384.
    EXPECT_DOUBLE_EQ(Metrics::time(300, scroll, 160), Metrics::time(300, 50, 80));
}

TEST(Viewport, ScrollingRightStops260PointsPastTheEnd)
{
    EXPECT_EQ(Viewport::maxScrollX(10, 80, 1000), 800 + 16 + 260 - 1000);
    // Here 400 + 16 + 260 is less than the view's width, so the range is empty instead of
    // negative.
    EXPECT_EQ(Viewport::maxScrollX(5, 80, 1000), 0);
    const Project project = make::project({make::track(TrackKind::video), make::track(TrackKind::audio)});
    EXPECT_EQ(Viewport::maxScrollY(project, 100), 190 - 100);
    EXPECT_EQ(Viewport::maxScrollY(project, 400), 0);
}

TEST(Viewport, TheContentLastsAsLongAsItsLongestTrack)
{
    Project project
        = make::project({make::track(TrackKind::video, {make::clip(2, 3)}),
                         make::subtitles(QStringLiteral("S"), {make::bar(1, 9, QStringLiteral("a"))})});
    // The clip ends at 2 + 3 = 5 because its second number is a length; the bar's second number is
    // its end, 9, and that is the later one.
    EXPECT_EQ(Viewport::contentDuration(project), 9);
    EXPECT_EQ(Viewport::contentDuration(Project {}), 0);
}

struct RulerCase
{
    double pixelsPerSecond;
    double major;
    int subdivisions;
    QStringList firstLabels;
};

TEST(Ruler, StepsAndLabelsFollowTheScale)
{
    const RulerCase cases[] = {
        {6, 15, 5, {"0:00", "0:15", "0:30"}},
        {80, 1, 5, {"0:00", "0:01", "0:02"}},
        {150, 0.5, 5, {"0:00.00", "0:00.50", "0:01.00"}},
        {400, 0.2, 5, {"0:00.00", "0:00.20", "0:00.40"}},
    };
    for (const RulerCase &row : cases) {
        const Viewport::RulerStep step = Viewport::rulerStep(row.pixelsPerSecond);
        // The major steps keep labels 75 to 90 points apart in these rows: 15 s at 6 points a
        // second is 90, half a second at 150 is 75. Steps shorter than a second bring hundredths
        // into the labels.
        EXPECT_EQ(step.major, row.major) << row.pixelsPerSecond;
        EXPECT_EQ(step.subdivisions, row.subdivisions) << row.pixelsPerSecond;
        RulerDrawer drawer;
        drawer.pixelsPerSecond = row.pixelsPerSecond;
        const QList<RulerDrawer::Mark> marks = drawer.marks(1000);
        QStringList labels;
        for (const RulerDrawer::Mark &mark : marks) {
            if (mark.major && labels.size() < 3)
                labels.append(mark.label);
        }
        EXPECT_EQ(labels, row.firstLabels) << row.pixelsPerSecond;
        EXPECT_EQ(marks.first().x, 16);
        // The last mark may stand past the right edge, but by no more than one minor step, for
        // instance 15 * 6 / 5 = 18 points at the smallest scale.
        EXPECT_LE(marks.last().x, 1000 + row.major * row.pixelsPerSecond / row.subdivisions);
    }
}

TEST(Ruler, NothingIsDrawnBeforeTimeZeroAndOnlyVisibleTicksAreMade)
{
    RulerDrawer drawer;
    drawer.scrollX = 8;
    EXPECT_EQ(drawer.marks(500).first().x, 8);
    // Puts 100 s exactly at the left edge: 100 * 80 + 16. Minor ticks are 80 / 5 = 16 points
    // apart, so 500 points hold about 32 of them, where ticks made from time zero on would number
    // over 500.
    drawer.scrollX = 80 * 100 + 16;
    const QList<RulerDrawer::Mark> marks = drawer.marks(500);
    EXPECT_EQ(marks.first().x, 0);
    EXPECT_EQ(marks.first().label, QStringLiteral("1:40"));
    EXPECT_LT(marks.size(), 40);
    EXPECT_TRUE(drawer.draw(0, 26, 2).isNull());
    // The sizes are in points and the last argument is the scale, so the bitmap has twice as many
    // pixels each way.
    EXPECT_EQ(drawer.draw(500, 26, 2).size(), QSize(1000, 52));
}

} // namespace
