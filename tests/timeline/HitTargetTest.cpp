// What lies under a point: the ruler band at any scroll, gaps, trim zones by clip width, the
// volume band and its place on a row, locked rows, overlapping clips and caption bars.

#include "timeline/gestures/HitTarget.h"
#include "ImportedMedia.h"
#include "fixtures/Builders.h"

#include <gtest/gtest.h>

using namespace timeline;

namespace {

// Tests the lookup without a scene or a tracker. A test changes `view` to scroll, and `at` works
// the rows out from the project on each call, so an edited copy of a project needs no further
// setup.
struct HitTargetTest : ::testing::Test
{
    ImportedMedia media;
    SceneView view;

    HitTargetTest() { view.assets = &media.store; }

    HitTarget at(const Project &project, QPointF point) const
    {
        return hitTarget(point, project, Metrics::rows(project.tracks), view);
    }
};

// Clips 90, 15 and 3 points wide at 80 points a second: x0 at 16, 176 and 256.
constexpr double wide = 90.0 / 80, narrow = 15.0 / 80, sliver = 3.0 / 80;

TEST_F(HitTargetTest, TrimZonesAreAThirdOfTheWidthAtMostNinePointsAndTheLeadingOneIsTestedFirst)
{
    const Clip a = make::clip(0, wide), b = make::clip(2, narrow), c = make::clip(3, sliver);
    const Project project = make::project({make::track(TrackKind::video, {a, b, c})});
    struct Case
    {
        double x;
        HitTarget expected;
    };
    // A third of 90 points is 30, capped at 9, so `a` has its leading zone from 16 up to 25 and
    // its trailing one past 97. `b` gets 5 points at each side, `c` one point, which still leaves
    // a middle to grab. Zones are half open: 25 and 181 are already the body, and the right edges
    // 106 and 259 belong to no clip.
    const Case cases[] = {
        {16, HitTarget::clip(a.id, Edge::leading)},
        {24.9, HitTarget::clip(a.id, Edge::leading)},
        {25, HitTarget::clip(a.id)},
        {97, HitTarget::clip(a.id)},
        {97.1, HitTarget::clip(a.id, Edge::trailing)},
        {106, HitTarget::empty()},
        {180.9, HitTarget::clip(b.id, Edge::leading)},
        {181, HitTarget::clip(b.id)},
        {186.1, HitTarget::clip(b.id, Edge::trailing)},
        {256.5, HitTarget::clip(c.id, Edge::leading)},
        {257.5, HitTarget::clip(c.id)},
        {258.5, HitTarget::clip(c.id, Edge::trailing)},
        {259, HitTarget::empty()},
    };
    for (const Case &hit : cases)
        EXPECT_EQ(at(project, QPointF(hit.x, 60)), hit.expected) << hit.x;
}

TEST_F(HitTargetTest, TheRulerBandIsTheTop26PointsAtAnyScrollAndGapsAreEmpty)
{
    QList<Track> tracks;
    // Rows lie 70 points apart, and clips of 100 s reach far beyond x = 300, so whether a clip is
    // hit depends on y alone.
    for (int i = 0; i < 6; ++i)
        tracks.append(make::track(TrackKind::video, {make::clip(0, 100)}));
    const Project project = make::project(tracks);
    // Unscrolled, y = 26 is above the first row at 32 and hits nothing. Scrolled by 40 it means
    // 66, in the first row (32-96); by 200 it means 226, in the third (172-236). The ruler itself
    // doesn't scroll.
    for (const double scroll : {0.0, 40.0, 200.0}) {
        view.scrollY = scroll;
        EXPECT_EQ(at(project, QPointF(300, 25.9)), HitTarget::ruler())
            << "a row lies behind it at " << scroll;
        EXPECT_EQ(at(project, QPointF(300, 26)).kind,
                  scroll == 0 ? HitTarget::Kind::empty : HitTarget::Kind::clip);
    }
    // The fixture's view keeps the last scroll of the loop, and the two points below are meant for
    // an unscrolled view.
    view.scrollY = 0;
    EXPECT_EQ(at(project, QPointF(300, 99)), HitTarget::empty()) << "the 6-point gap";
    EXPECT_EQ(at(project, QPointF(300, 32 + 6 * 70 + 10)), HitTarget::empty()) << "below the last row";
}

TEST_F(HitTargetTest, TheVolumeBandLiesFourPointsAroundTheLevelLineOutsideTheTrimZonesAndOnLockedRows)
{
    // One file with sound and one without: a clip of the silent one has no level line, and neither
    // has the placeholder.
    const QUuid sound = media.import(QStringLiteral("portrait.mp4"));
    const QUuid mute = media.import(QStringLiteral("silent.mp4"));
    const Clip loud = make::clip(sound, 0, 2);
    const Clip quiet = make::clip(mute, 3, 2);
    const Clip slot = make::placeholder(6, 2);
    Clip held = make::clip(sound, 0, 2);
    const Project project = make::project({
        make::track(TrackKind::video, {loud, quiet, slot}),
        make::locked(make::track(TrackKind::video, {held})),
    });
    // At 100 % the line lies 3 + 58 × (1 − 1/1.5) below the row's top at 32.
    const double line = 32 + 3 + 58 * (1 - 1 / 1.5);
    struct Case
    {
        QPointF point;
        HitTarget expected;
    };
    // At x = 20 the open track answers with the leading edge, since the trim zone comes before the
    // volume band. The same x on the locked row answers with the volume, because a locked clip has
    // no trim zones. y = 120 lies 4.33 above that row's line, just outside the band, and gives the
    // clip without an edge.
    const Case cases[] = {
        {{80, line}, HitTarget::volume(loud.id)},
        {{80, line - 4}, HitTarget::volume(loud.id)},
        {{80, line + 4}, HitTarget::volume(loud.id)},
        {{80, line + 4.5}, HitTarget::clip(loud.id)},
        {{20, line}, HitTarget::clip(loud.id, Edge::leading)},
        {{330, line}, HitTarget::clip(quiet.id)},
        {{570, line}, HitTarget::clip(slot.id)},
        {{20, 102 + 22.33}, HitTarget::volume(held.id)},
        {{20, 120}, HitTarget::clip(held.id)},
    };
    for (const Case &hit : cases)
        EXPECT_EQ(at(project, hit.point), hit.expected) << hit.point.x() << ", " << hit.point.y();

    // The copy keeps the clips' ids, so `loud.id` still names the clip whose volume changes here.
    Project extremes = project;
    extremes.tracks[0].clips[0].volume = 0;
    EXPECT_EQ(at(extremes, QPointF(80, 96 - 3)), HitTarget::volume(loud.id)) << "0 %: 3 above the bottom";
    extremes.tracks[0].clips[0].volume = 1.5;
    EXPECT_EQ(at(extremes, QPointF(80, 32 + 3)), HitTarget::volume(loud.id)) << "150 %: 3 below the top";
}

TEST_F(HitTargetTest, TheLastItemInTheListWinsWhereClipsOrBarsOverlap)
{
    // Both pairs overlap from 1 to 2 s. x = 16 + 120 is 1.5 s, where the later item in the list
    // wins; 16 + 40 is 0.5 s, where there is just the first clip.
    const Clip first = make::clip(0, 2), second = make::clip(1, 2);
    const CaptionBar early = make::bar(0, 2, QStringLiteral("one")),
                     late = make::bar(1, 3, QStringLiteral("two"));
    Track captions = make::subtitles(QStringLiteral("Subtitles"), {early, late});
    // A hand-edited file may hold overlapping clips on a free track.
    const Project project = make::project({make::track(TrackKind::video, {first, second}), captions});
    EXPECT_EQ(at(project, QPointF(16 + 120, 60)), HitTarget::clip(second.id));
    EXPECT_EQ(at(project, QPointF(16 + 40, 60)), HitTarget::clip(first.id));
    EXPECT_EQ(at(project, QPointF(16 + 120, 110)), HitTarget::caption(late.id, captions.id));
    EXPECT_EQ(at(project, QPointF(16 + 10, 110)), HitTarget::caption(early.id, captions.id))
        << "no trim zones";
    // x = 16 + 240 is exactly 3 s, where the later bar ends: a bar's end no longer belongs to it.
    EXPECT_EQ(at(project, QPointF(16 + 240, 110)), HitTarget::empty());
}

} // namespace
