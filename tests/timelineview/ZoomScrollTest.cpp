// Zoom about an anchor, zoom to fit, scroll clamping, the wheel and pinch, and the playhead.

#include "TimelineViewFixture.h"

#include "timeline/scene/RowLayout.h"

namespace {

using timeline::Metrics::time;

// 1000 is clamped to 400, an equal 400 then changes nothing, and 0 becomes 6. NaN and infinity are
// dropped, not clamped: a clamped infinity would add a second 400 to the list.
TEST_F(TimelineViewTest, ZoomStaysInBoundsAndAnEqualZoomDoesNothing)
{
    view.setProject(lasting(120));
    QList<double> reported;
    view.onZoomChange = [&](double scale) { reported.append(scale); };
    view.setZoom(1000, 300, true);
    view.setZoom(400, 300, true);
    view.setZoom(0, 300, true);
    view.setZoom(qQNaN(), 300, true);
    view.setZoom(qInf(), 300, true);
    // The false keeps the callback silent, so 100 takes effect without being in the list.
    view.setZoom(100, std::nullopt, false);
    EXPECT_EQ(reported, (QList<double> {400, 6}));
    EXPECT_EQ(view.pixelsPerSecond(), 100);
}

TEST_F(TimelineViewTest, ZoomKeepsTheTimeUnderTheAnchor)
{
    view.setProject(lasting(120));
    wheel(QPoint(-400, 0));
    // With a scale of 80 and a scroll of 400, x 300 is (300 - 16 + 400) / 80 = 8.55 s, where 16 is
    // the inset before time zero. At 160 the scroll must become 8.55 * 160 + 16 - 300 = 1084.
    const double before = time(300, view.scrollX(), view.pixelsPerSecond());
    view.setZoom(160, 300, true);
    EXPECT_DOUBLE_EQ(time(300, view.scrollX(), view.pixelsPerSecond()), before);
    // Without an anchor: the playhead while it shows, else the middle of the view.
    player.seek(before + 1);
    view.setZoom(200, std::nullopt, false);
    EXPECT_DOUBLE_EQ(time(300 + 160, view.scrollX(), view.pixelsPerSecond()), before + 1);
    player.seek(100);
    // The playhead at 100 s is far past the right edge, so the anchor falls back to x 500, half of
    // the 1000 point width.
    const double middle = time(500, view.scrollX(), view.pixelsPerSecond());
    view.setZoom(180, std::nullopt, false);
    EXPECT_DOUBLE_EQ(time(500, view.scrollX(), view.pixelsPerSecond()), middle);
}

TEST_F(TimelineViewTest, ZoomToFitShowsTheWholeContent)
{
    std::optional<double> reported;
    view.onZoomChange = [&](double scale) { reported = scale; };
    view.setProject(Project {});
    view.zoomToFit();
    EXPECT_FALSE(reported);
    view.setProject(lasting(60));
    wheel(QPoint(-100, 0));
    view.zoomToFit();
    // 60 s at this scale take about 944 points, so the fit leaves 56 of the 1000 free. It also
    // takes back the scroll of 100.
    EXPECT_NEAR(view.pixelsPerSecond(), 15.73, 0.01);
    EXPECT_EQ(reported, view.pixelsPerSecond());
    EXPECT_EQ(view.scrollX(), 0);
}

TEST_F(TimelineViewTest, ScrollingStopsAtTheStartAnd260PointsPastTheEnd)
{
    view.setProject(lasting(20));
    wheel(QPoint(300, 0));
    EXPECT_EQ(view.scrollX(), 0);
    wheel(QPoint(-100000, 0));
    // The limit is the content's end, 20 * 80 + 16, plus 260, less the view's width: 876.
    EXPECT_EQ(view.scrollX(), 20 * 80 + 16 + 260 - 1000);
    // Five seconds need 400 + 16 + 260 = 676 points, less than the width, so setProject has to
    // pull the old scroll of 876 back to 0.
    view.setProject(lasting(5));
    EXPECT_EQ(view.scrollX(), 0);
}

TEST_F(TimelineViewTest, ControlWheelZoomsAboutThePointer)
{
    view.setProject(lasting(120));
    wheel(QPoint(-2000, 0));
    const double under = time(250, view.scrollX(), 80);
    // A point changes the scale by one percent of its current value: 10 points multiply 80 by 0.9.
    // The way back multiplies by 1.1 and so gives 79.2, not 80.
    wheel(QPoint(0, 10), {}, Qt::ControlModifier, 250);
    EXPECT_DOUBLE_EQ(view.pixelsPerSecond(), 72);
    EXPECT_DOUBLE_EQ(time(250, view.scrollX(), 72), under);
    wheel(QPoint(0, -10), {}, Qt::ControlModifier, 250);
    EXPECT_DOUBLE_EQ(view.pixelsPerSecond(), 72 * 1.1);
    // A mouse wheel's notch is 15 points.
    wheel({}, QPoint(0, 120), Qt::ControlModifier, 250);
    EXPECT_DOUBLE_EQ(view.pixelsPerSecond(), 72 * 1.1 * 0.85);
    // This is 12500 points, which makes the factor 1 - 125 negative; the lower bound still gives
    // 6.
    wheel({}, QPoint(0, 100000), Qt::ControlModifier, 250);
    EXPECT_EQ(view.pixelsPerSecond(), 6);
}

TEST_F(TimelineViewTest, AVerticalWheelScrollsTimeOverRowsThatFitAndRowsOtherwise)
{
    view.setProject(lasting(60));
    wheel({}, QPoint(0, -120));
    EXPECT_EQ(view.scrollX(), 15);
    EXPECT_EQ(view.scrollY(), 0);

    QList<Track> tracks;
    for (int i = 0; i < 8; ++i)
        tracks.append(make::track(TrackKind::video, {make::clip(0, 60)}));
    view.setProject(make::project(tracks));
    QList<double> reported;
    view.onVerticalScroll = [&](double y) { reported.append(y); };
    wheel(QPoint(0, -50));
    wheel(QPoint(0, -10000));
    // Eight rows are taller than the 300 point view, so the wheel now moves them. The callback
    // gets the clamped offset, not the 10050 that was asked for.
    const double most = timeline::Metrics::totalHeight(tracks) - 300;
    EXPECT_EQ(reported, (QList<double> {50, most}));
    EXPECT_EQ(view.scrollX(), 15);
    // Rows scroll, the ruler and the playhead do not.
    EXPECT_EQ(view.rowAt(32 - most)->trackID, tracks[0].id);
    EXPECT_EQ(view.playheadLayer().frame.top(), 0);
}

TEST_F(TimelineViewTest, PinchZoomsAndValuesThatAreNotFiniteAreIgnored)
{
    view.setProject(lasting(60));
    // A pinch multiplies by 1 plus its value: 0.5 takes 80 to 120, while the later -1 gives a
    // factor of 0, which the lower bound raises to 6.
    pinch(0.5);
    EXPECT_EQ(view.pixelsPerSecond(), 120);
    pinch(qQNaN());
    wheel(QPoint(0, 0));
    pinch(-1);
    EXPECT_EQ(view.pixelsPerSecond(), 6);
}

TEST_F(TimelineViewTest, AFreeRunTurnsThePageAtTheRightEdgeAndAnIdlePlayerNeverScrolls)
{
    view.setProject(lasting(600));
    player.seek(20);
    view.tick();
    EXPECT_EQ(view.scrollX(), 0);
    player.play(true, true);
    // The clock goes back to -8, which puts the run at 12 s and the playhead at x 16 + 12 * 80 =
    // 976, 24 points before the right edge. That is still allowed; 0.1 s more gives 984 and turns
    // the page.
    now = (1000 - 24 - 16) / 80.0 - 20; // the playhead one step short of the limit
    view.tick();
    EXPECT_EQ(view.scrollX(), 0);
    now += 0.1;
    view.tick();
    EXPECT_DOUBLE_EQ(view.scrollX(), player.currentTime() * 80 - 0.15 * 1000);
    EXPECT_NEAR(view.playheadLayer().frame.left() + 1, 16 + 150, 1e-9);
}

TEST_F(TimelineViewTest, ThePlayheadHidesMoreThan8PointsOutsideTheView)
{
    view.setProject(lasting(60));
    // The scroll keeps the sought times positive: x -9 is (-9 - 16 + 100) / 80 = 0.94 s, but would
    // be below zero without it.
    wheel(QPoint(-100, 0));
    const struct
    {
        double x;
        bool hidden;
    } cases[] = {{-5, false}, {-9, true}, {1007, false}, {1009, true}};
    for (const auto &row : cases) {
        player.seek(time(row.x, view.scrollX(), 80));
        view.updatePlayhead(false);
        EXPECT_EQ(view.playheadLayer().hidden, row.hidden) << row.x;
        EXPECT_NEAR(view.playheadLayer().frame.left(), row.x - 1, 1e-9);
    }
}

TEST_F(TimelineViewTest, RowLookupsFindRowsAndTargetsWithinTheirTolerance)
{
    Project project = make::project(
        {make::track(TrackKind::video), make::track(TrackKind::video), make::track(TrackKind::audio)});
    project.tracks[1].isLocked = true;
    view.setProject(project);
    EXPECT_EQ(view.rowAt(40)->trackID, project.tracks[0].id);
    // 98 lies between the first two rows: rowAt needs a hit, while targetRow accepts the first row
    // as near enough. 120 is on the locked row, which is no target.
    EXPECT_FALSE(view.rowAt(98));
    EXPECT_EQ(view.targetRow(98, TrackKind::video)->trackID, project.tracks[0].id);
    EXPECT_FALSE(view.targetRow(120, TrackKind::video));
    EXPECT_EQ(view.rowFor(project.tracks[2].id)->y, 172);
}

TEST_F(TimelineViewTest, NarrowViewsAndEmptyProjectsLayOutWithoutTrouble)
{
    for (const int width : {0, 30}) {
        view.resize(width, 300);
        view.setProject(lasting(86400));
        view.zoomToFit();
        // A whole day in so few points would need a scale far below 6, so the lower bound decides.
        EXPECT_EQ(view.pixelsPerSecond(), 6) << width;
        view.setZoom(400, std::nullopt, false);
        wheel(QPoint(-100000000, 0));
        EXPECT_EQ(view.scrollX(), 86400 * 400 + 16 + 260 - width);
        EXPECT_FALSE(view.grab().isNull() && width > 0);
        view.setProject(Project {});
        // Without content the limit is 276 less the width, which is above 0 for both of these
        // widths.
        EXPECT_EQ(view.scrollX(), 16 + 260 - width);
    }
}

} // namespace

TEST_F(TimelineViewTest, ATakeGrowsOnEveryTickOfAnUnboundedFreeRun)
{
    Project project = make::project({make::track(TrackKind::video), make::track(TrackKind::audio)});
    view.setProject(project);
    view.setRecordingTrackID(project.tracks[1].id);
    view.setRecordingStart(2.0);
    view.setRecordingPeaks(QList<float>(100, 0.5f));
    player.seek(2);
    view.tick();
    // No time has passed since the take's start, yet the block keeps a width of 2.
    EXPECT_EQ(view.recordingLane().block.frame.width(), 2);
    player.play(true, true);
    for (const double elapsed : {1.0, 4.0, 20.0}) {
        now = elapsed;
        view.tick();
        const QRectF block = view.recordingLane().block.frame;
        // After 4 s the block is 320 wide and runs from x 176 to 496, where the playhead stands.
        // By 20 s the page has turned, so the left edge is checked against the current scroll.
        EXPECT_NEAR(block.width(), elapsed * 80, 1e-9) << elapsed;
        EXPECT_NEAR(block.left(), 16 + 2 * 80 - view.scrollX(), 1e-9);
        EXPECT_FALSE(view.recordingLane().bars.isEmpty()) << elapsed;
    }
}

TEST_F(TimelineViewTest, AFollowPastTheContentsEndKeepsThePlayheadAndTheTakeInView)
{
    Project project
        = make::project({make::track(TrackKind::video, {make::clip(0, 3)}), make::track(TrackKind::audio)});
    view.setProject(project);
    // Both passes use the same view, so the clock, the player and the take's start are set again
    // before play. The clip ends at 3 s, while each run goes from 1 s to 61 s.
    for (const bool take : {false, true}) {
        SCOPED_TRACE(take ? "a take" : "a free run");
        now = 0;
        player.seek(1);
        view.setRecordingTrackID(project.tracks[1].id);
        view.setRecordingStart(take ? std::optional(1.0) : std::nullopt);
        player.play(true, true);
        for (int tick = 1; tick <= 600; ++tick) {
            now = tick * 0.1;
            view.tick();
            const double x = view.playheadLayer().frame.left() + 1;
            ASSERT_TRUE(x >= 0 && x <= 1000) << player.currentTime() << " s at x " << x;
            // This frame is in content points, so the scroll is subtracted below; the playhead's
            // and the take's frames are already in view points.
            const QRectF row = view.scene().trackLayers().value(project.tracks[1].id).frame;
            // As on any page, the rows end 60 points short of the right edge at the nearest.
            ASSERT_GE(row.right() - view.scrollX(), std::min(x, 1000 - 60.0))
                << "the rows reach the playhead";
            if (take)
                ASSERT_LE(view.recordingLane().block.frame.right(), 1000) << player.currentTime();
        }
        EXPECT_GT(view.scrollX(), 60 * 80 - 1000) << "the page turned with it";
        player.stopFreeRun();
        view.setRecordingStart(std::nullopt);
        view.tick();
        // An equal zoom would do nothing, so the scale has to differ for the limit to apply: 3 *
        // 81 + 16 + 260 = 519 fits into 1000, hence 0. Going back to 80 restores the scale for the
        // second pass.
        view.setZoom(81, std::nullopt, false);
        EXPECT_DOUBLE_EQ(view.scrollX(), 0) << "once it stops, the content's limit holds again";
        view.setZoom(80, std::nullopt, false);
    }
}
