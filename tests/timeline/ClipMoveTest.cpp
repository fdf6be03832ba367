// Moving a clip and snapping: the nearest snap point under 7 points with ties in order, the
// leading edge first, free tracks without overlaps, the magnetic reorder, row changes and the
// placeholder a media clip would replace.

#include "timeline/gestures/ClipMove.h"
#include "fixtures/Builders.h"
#include "timeline/gestures/SnapIndex.h"

#include <gtest/gtest.h>

using namespace timeline;

namespace {

constexpr double pps = 80;

double viewX(double time)
{
    return Metrics::x(time, pps);
}

TEST(SnapIndex, GivesTheNearestPointUnderSevenPointsAndTheEarlierOneInOrderOnATie)
{
    const Clip dragged = make::clip(20, 1);
    const Clip other = make::clip(10, 2);
    const Clip touching = make::clip(0.1, 1);
    const Project project = make::project(
        {make::track(TrackKind::video, {dragged}), make::track(TrackKind::video, {touching, other})});
    const SnapIndex index(project, dragged.id);
    struct Case
    {
        double time;
        std::optional<double> playhead;
        double expected;
    };
    const Case cases[] = {
        {5.08, 5, 5}, // 6.4 points from the playhead
        {5.09, 5, 5.09}, // 7.2 points
        {0.05, {}, 0}, // 0 and the clip's start at 0.1 are as near: 0 comes first
        {10.05, 10.1, 10.1}, // the playhead before the clip start at 10, the nearer one wins
        {11.5, 11.5, 11.5}, // the playhead under the pointer
        {12.0625, 12.125, 12.125}, // as near as the clip's end at 12: the playhead comes first
        {20.01, {}, 20.01}, // the dragged clip's own start is no snap point
        {1.12, {}, 1.1}, // an end
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(index.snapped(c.time, c.playhead, pps), c.expected) << c.time;
}

TEST(SnapIndex, IsRemadeOnlyWhenAnEdgeOfAnotherClipMoved)
{
    const Clip dragged = make::clip(0, 1);
    const Clip other = make::clip(5, 1);
    Project project = make::project(
        {make::track(TrackKind::audio, {dragged, other}), make::track(TrackKind::video, {make::clip(9, 1)})});
    SnapIndex index(project, dragged.id);
    ASSERT_EQ(index.rebuilds(), 1);
    project.updateClip(dragged.id, [](Clip &clip) { clip.timelineStart = 2; });
    index.refresh(project);
    EXPECT_EQ(index.rebuilds(), 1) << "the dragged clip's track changed, its other edges did not";
    project.updateClip(other.id, [](Clip &clip) { clip.timelineStart = 7; });
    index.refresh(project);
    EXPECT_EQ(index.rebuilds(), 2);
    EXPECT_DOUBLE_EQ(index.snapped(7.05, {}, pps), 7);
    EXPECT_DOUBLE_EQ(index.snapped(5.05, {}, pps), 5.05);
}

struct ClipMoveTest : ::testing::Test
{
    SceneView view;
    std::optional<double> playhead;
    bool snapping = true;

    ClipMoveTest() { view.pixelsPerSecond = pps; }

    // One step with the pointer's y at the middle of `row` and the clip grabbed at its left edge.
    MoveStep step(const Project &project, const QUuid &id, double x, qsizetype row = 0)
    {
        const QList<RowLayout> rows = Metrics::rows(project.tracks);
        const SnapIndex index(project, id);
        const Snap snap = [&](double time) { return snapping ? index.snapped(time, playhead, pps) : time; };
        const QPointF mouse(x, rows.at(row).y + rows.at(row).height / 2);
        return moveClip(project, project, id, 0, mouse, rows, view, snap);
    }
    static double startOf(const Project &project, const QUuid &id)
    {
        const auto at = project.locate(id);
        return project.tracks.at(at->track).clips.at(at->clip).timelineStart;
    }
};

TEST_F(ClipMoveTest, AFreeTrackStartSnapsByItsLeadingEdgeFirstAndNeverOverlapsOrGoesBeforeZero)
{
    const Clip dragged = make::clip(20, 2);
    const Project project = make::project({make::track(
        TrackKind::video, {make::clip(3, 0.5), make::clip(5.6, 0.1), make::clip(9.1, 0.5), dragged})});
    playhead = 12;
    struct Case
    {
        double wanted;
        double expected;
        bool snapping;
    };
    const Case cases[] = {
        {12.08, 12, true}, // 6.4 points from the playhead
        {12.09, 12.09, true}, // 7.2 points
        {7.05, 7.1, true}, // the end snaps to the clip at 9.1
        {3.55, 3.5, true}, // both edges near a point (3.5 and 5.6): the start wins
        {4, 3.6, false}, // the gap from 3.5 to 5.6 is too short to start there
        {9, 9.6, false}, // the nearest start where it fits is after the clip at 9.1
        {-3, 0, false}, // left of time 0
    };
    for (const Case &c : cases) {
        snapping = c.snapping;
        const MoveStep moved = step(project, dragged.id, viewX(c.wanted));
        EXPECT_EQ(moved.outcome, MoveStep::Outcome::free);
        EXPECT_DOUBLE_EQ(startOf(moved.copy, dragged.id), c.expected) << c.wanted;
    }
}

TEST_F(ClipMoveTest, AMagneticClipTakesTheSlotWhosePackedMiddleItsMiddlePassed)
{
    const Clip a = make::clip(0, 2), b = make::clip(0, 4), c = make::clip(0, 2);
    const Project project = make::project({make::magnetic(make::track(TrackKind::video, {a, b, c}))});
    struct Case
    {
        double middle; // the dragged clip's middle, in seconds
        QList<QUuid> order;
    };
    const Case cases[] = {
        {1.99, {a.id, b.id, c.id}}, {2.01, {b.id, a.id, c.id}}, {4.99, {b.id, a.id, c.id}},
        {5.01, {b.id, c.id, a.id}}, {40, {b.id, c.id, a.id}},
    };
    for (const Case &row : cases) {
        const MoveStep moved = step(project, a.id, viewX(row.middle - 1));
        ASSERT_EQ(moved.outcome, MoveStep::Outcome::magnetic);
        QList<QUuid> order;
        for (const Clip &clip : moved.copy.tracks.at(0).clips)
            order.append(clip.id);
        EXPECT_EQ(order, row.order) << row.middle;
        EXPECT_EQ(moved.orderChanged, row.order.first() != a.id) << row.middle;
        EXPECT_EQ(moved.copy.tracks.at(0).end(), 8) << "packed from 0";
    }
    const MoveStep far = step(project, a.id, viewX(40));
    EXPECT_EQ(far.floating, QRectF(viewX(6), 32, 160, 64))
        << "the clip floats at most at the packed row's end";
    EXPECT_EQ(step(project, a.id, -100).floating.left(), 16) << "and not left of time 0";
}

TEST_F(ClipMoveTest, AClipChangesRowsOnlyToAnUnlockedRowOfItsKind)
{
    const Clip dragged = make::clip(0, 2);
    const Project project = make::project({
        make::track(TrackKind::video, {dragged}),
        make::track(TrackKind::audio),
        make::track(TrackKind::video, {make::clip(0, 1)}),
        make::locked(make::track(TrackKind::video)),
        make::magnetic(make::track(TrackKind::video, {make::clip(0, 3), make::clip(0, 3)})),
    });
    struct Case
    {
        qsizetype row;
        qsizetype expected;
        double start;
    };
    for (const Case &c : {Case {1, 0, 3}, Case {2, 2, 3}, Case {3, 0, 3}, Case {4, 4, 3}}) {
        const MoveStep moved = step(project, dragged.id, viewX(3), c.row);
        const auto at = moved.copy.locate(dragged.id);
        EXPECT_EQ(at->track, c.expected) << c.row;
        EXPECT_DOUBLE_EQ(startOf(moved.copy, dragged.id), c.start) << c.row;
    }
    EXPECT_TRUE(project.tracks.at(0).clips.size() == 1) << "the step works on a copy";
}

TEST_F(ClipMoveTest, AMediaClipOverAPlaceholdersMiddleWouldReplaceItAndOverItsOuterFifthMoves)
{
    const Clip media = make::clip(0, 2);
    const Clip words = make::text(0, 2, QStringLiteral("Hi"));
    const Clip slot = make::placeholder(2, 5); // x 176...576 at 80 points a second: margins of 40
    const Project project = make::project({make::magnetic(make::track(TrackKind::video, {media, slot})),
                                           make::track(TrackKind::text, {words})});
    struct Case
    {
        double x;
        bool replaces;
    };
    for (const Case &c : {Case {215.9, false}, Case {216, true}, Case {536, true}, Case {536.1, false}}) {
        const MoveStep moved = step(project, media.id, c.x);
        EXPECT_EQ(moved.outcome == MoveStep::Outcome::replace, c.replaces) << c.x;
        if (c.replaces) {
            EXPECT_EQ(moved.replaceTarget, slot.id);
            EXPECT_EQ(moved.copy, project) << "the other clips return to their committed places";
            EXPECT_EQ(moved.floating, QRectF(c.x, 32, 160, 64));
        }
    }
    Project textOver = project;
    textOver.tracks[1].kind = TrackKind::video;
    EXPECT_NE(step(textOver, words.id, 300, 0).outcome, MoveStep::Outcome::replace)
        << "a text never replaces a placeholder";
}

} // namespace
