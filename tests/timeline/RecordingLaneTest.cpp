// The live recording lane: its block from the take's start to the playhead, the bars of the peaks
// received so far over its visible part only, and when it hides.

#include "timeline/scene/RecordingLane.h"
#include "fixtures/Builders.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace timeline;

// Lays out the live recording lane for made-up takes and compares its block and bars with
// positions worked out by hand. A project of two tracks gives the rows, and the audio track's id
// ties the take to the second of them; each test sets the view or the peaks and then lays out
// again. The members are built in the order they stand in, since the rows and the id are read from
// the project above them.
struct RecordingLaneTest : testing::Test
{
    Project project = make::project({make::track(TrackKind::video), make::track(TrackKind::audio)});
    QList<RowLayout> rows = Metrics::rows(project.tracks);
    QUuid audio = project.tracks.at(1).id;
    SceneView view = [] {
        SceneView shown;
        shown.width = 1000;
        shown.height = 300;
        return shown;
    }();

    RecordingLane lane(const QList<float> &peaks, double start, std::optional<double> time)
    {
        return layoutRecordingLane({start, audio, peaks}, time, rows, view);
    }
};

TEST_F(RecordingLaneTest, TheBlockRunsFromTheStartToThePlayheadAndIsNeverNarrowerThanTwoPoints)
{
    const struct
    {
        double start;
        double time;
        double width;
    } cases[] = {{3, 3, 2}, {3, 2, 2}, {3, 5, 160}};
    // With 80 points a second and an inset of 16, a start at 3 s scrolled by 100 lies at 240 + 16
    // - 100 = 156. Two seconds of take are 160 points wide.
    view.scrollX = 100;
    view.scrollY = 10;
    for (const auto &row : cases) {
        const RecordingLane shown = lane({}, row.start, row.time);
        ASSERT_FALSE(shown.block.hidden);
        EXPECT_EQ(shown.block.frame, QRectF(row.start * 80 + 16 - 100, rows.at(1).y - 10, row.width, 36))
            << row.start << " to " << row.time;
        EXPECT_TRUE(shown.bars.isEmpty()) << "no peaks yet";
    }
}

TEST_F(RecordingLaneTest, HiddenWithoutATakeAPlayerOrARowForItsTrack)
{
    EXPECT_TRUE(layoutRecordingLane({std::nullopt, audio, {}}, 1.0, rows, view).block.hidden);
    EXPECT_TRUE(layoutRecordingLane({0.0, std::nullopt, {}}, 1.0, rows, view).block.hidden);
    EXPECT_TRUE(layoutRecordingLane({0.0, audio, {}}, std::nullopt, rows, view).block.hidden);
    EXPECT_TRUE(layoutRecordingLane({0.0, QUuid::createUuid(), {}}, 1.0, rows, view).block.hidden)
        << "its track was removed during the take";
}

TEST_F(RecordingLaneTest, EachBarCoversOneAndAQuarterPeaksAndMissingPeaksAreFlat)
{
    // Falling peaks: a bar's height tells the first index it covers.
    QList<float> peaks;
    for (int i = 0; i < 100; ++i)
        peaks.append(1.0f - float(i) / 100);
    const RecordingLane shown = lane(peaks, 0, 4); // 320 points, 200 peaks' room
    ASSERT_EQ(shown.bars.size(), 160);
    for (int k = 0; k < 160; ++k) {
        // Bars stand 2 points apart and peaks 1.6, so bar 79 begins at peak int(98.75) = 98 and
        // bar 80 at peak 100, the first one missing. Heights are the peak times 28 with a floor of
        // 1.5: bar 0 is 28 high, while bar 79 would be 0.56 and gets 1.5.
        const int first = int(1.25 * k);
        const double expected = first < 100 ? std::min(std::max(peaks.at(first) * 28.0, 1.5), 32.0) : 1.5;
        EXPECT_NEAR(shown.bars.at(k).height(), expected, 1e-5) << "bar " << k;
        EXPECT_EQ(shown.bars.at(k).left(), 2 * k);
    }
}

TEST_F(RecordingLaneTest, ALongTakeBuildsBarsOnlyForItsVisiblePart)
{
    const QList<float> million(1'000'000, 0.5f); // 5.5 hours of peaks
    view.scrollX = 20'001; // the take's start lies far left of the view
    const RecordingLane shown = lane(million, 0, 20'000);
    // The block's left edge in the view, 16 - 20001 = -19985. Bars are placed from that edge, so
    // the first lies at 2 * floor(9992.5) = 19984, one point left of the view.
    const double x0 = 16 - view.scrollX;
    ASSERT_FALSE(shown.bars.isEmpty());
    EXPECT_EQ(shown.bars.first().left(), 2 * std::floor(-x0 / 2)) << "the view's left edge, even";
    EXPECT_LE(shown.bars.size(), 501);
    EXPECT_LT(shown.bars.last().left() + x0, view.width);
}

} // namespace
