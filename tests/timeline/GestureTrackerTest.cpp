// The pointer's gestures without a widget: press, move and release sequences on a laid-out scene,
// the one command each release commits, and the steps a press and a drag ask the view to take.

#include "timeline/gestures/GestureTracker.h"
#include "ImportedMedia.h"
#include "fixtures/Builders.h"
#include "timeline/gestures/ClipTrim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

using namespace timeline;
using namespace GestureSteps;

namespace {

// Rows at 80 points a second: video rows 64 high with their tops at 32, 102 and 172; a clip
// starting at time t begins at x = 16 + 80 t. At 100 % the level line lies 22.33 below a row's top.
constexpr double row0 = 64, row1 = 134, row2 = 204;
// Volume runs from 0 to 1.5 over 58 points of travel, starting 3 points inside the row. 100 % lies
// a third of the way down, 19.33 points, which puts the line at y = 54.33. The presses at `row0`
// (64) are therefore well clear of it and hit the clip's body.
constexpr double line0 = 32 + 3 + 58 * (1 - 1 / 1.5);
// Two rows further down, each 64 high with a gap of 6.
constexpr double line2 = line0 + 140;

// A scene with two open video tracks and a locked one. The members initialise in the order they
// are declared, and each builds on those before it: the media gives `sound`, the clips use
// `sound`, and the project uses the clips. Keep that order when adding fields. The tracker hands
// commits back rather than applying them, so `project` changes only where a test changes it.
struct GestureTrackerTest : ::testing::Test
{
    ImportedMedia media;
    // The clips need media with an audio track, because a clip without sound has no level line to
    // grab.
    QUuid sound = media.import(QStringLiteral("portrait.mp4"));
    Clip a = make::clip(sound, 0, 2);
    Clip b = make::clip(sound, 4, 2);
    Clip c = make::clip(sound, 5, 1);
    Clip held = make::clip(sound, 0, 2);
    Project project = make::project({
        make::track(TrackKind::video, {a, b}),
        make::track(TrackKind::video, {c}),
        make::locked(make::track(TrackKind::video, {held})),
    });
    SceneView view;
    TimelineScene scene;
    GestureTracker tracker;
    // What the latest press and moves returned; `took` searches this list. The steps of a release
    // are not in it, they come with the `GestureRelease`.
    QList<GestureStep> steps;

    // The view must be filled before the layout, which reads it. A test that replaces `project`
    // has to lay the scene out again itself.
    GestureTrackerTest()
    {
        view.width = 1000;
        view.height = 400;
        view.assets = &media.store;
        scene.relayout(project, view);
    }

    // Built anew for each event, so a project that changed between a move and the release is what
    // the release sees.
    GestureContext context()
    {
        return {project, scene, view, true, [] { return std::optional<double>(); }};
    }

    // Presses at `from`, moves through `path` and releases, keeping every step on the way.
    GestureRelease gesture(QPointF from, const QList<QPointF> &path)
    {
        // Replaces the steps of an earlier gesture, so `took` can't match a stale one.
        steps = tracker.press(from, context());
        for (const QPointF point : path) {
            steps.append(tracker.moveTo(point, context()));
            // The view lays the working copy out as the steps ask.
            scene.relayout(tracker.workingCopy() ? *tracker.workingCopy() : project, view);
        }
        return tracker.release(context());
    }

    // Matches on the step's type and its full value, wherever it stands in the list. Tests that
    // care about order compare `steps` directly.
    template<typename Step> bool took(const Step &wanted) const
    {
        return std::ranges::any_of(steps, [&wanted](const GestureStep &step) {
            const auto *got = std::get_if<Step>(&step);
            return got && *got == wanted;
        });
    }
};

// The defaults describe a release that commits nothing, so `{}` is enough for those cases. `at`
// changes its meaning with the kind.
struct Expected
{
    enum class Kind { none, move, trim, level };

    Kind kind = Kind::none;
    QUuid clipID;
    double at = 0; // move: the wanted start; trim: the start; level: the volume
    qsizetype track = 0; // move: the destination row
    double out = 0; // trim: the source out point
};

TEST_F(GestureTrackerTest, EachReleaseCommitsTheCommandItsDragMade)
{
    using K = Expected::Kind;
    struct Case
    {
        const char *name;
        QPointF press;
        QList<QPointF> path;
        Expected expected;
    };
    // 80 points are one second, so 80 to 160 moves `a` from 0 to 1. The trims grab 2 points inside
    // an edge and move 40, half a second: the start goes to 0.5, or the out point from 2 to 1.5.
    // Half of the 58-point travel is 0.75 of volume, taking 1 down to 0.25. The click travels
    // about 2.2 points, too little for a drag.
    const Case cases[] = {
        {"move along the track", {80, row0}, {{120, row0}, {160, row0}}, {K::move, a.id, 1, 0}},
        {"move to another track", {80, row0}, {{80, row1 - 20}, {80, row1}}, {K::move, a.id, 0, 1}},
        {"trim the leading edge", {18, row0}, {{58, row0}}, {K::trim, a.id, 0.5, 0, 2}},
        {"trim the trailing edge", {174, row0}, {{134, row0}}, {K::trim, a.id, 0, 0, 1.5}},
        {"drag the level line down",
         {80, line0},
         {{80, line0 + 10}, {80, line0 + 29}},
         {K::level, a.id, 0.25}},
        {"move on a locked track", {80, row2}, {{200, row2}}, {}},
        {"level on a locked track", {80, line2}, {{80, line2 + 29}}, {}},
        {"click without a drag", {80, row0}, {{81, row0 + 2}}, {}},
        {"a drag that ends where it started", {80, row0}, {{120, row0}, {80, row0}}, {}},
    };
    // One tracker serves all the cases, so each release must leave it idle for the next press.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous gesture left the scene laid out from its working copy; without this the
        // next press would be tested against moved clips.
        scene.relayout(project, view);
        const GestureRelease release = gesture(c.press, c.path);
        EXPECT_FALSE(tracker.workingCopy()) << "a release drops the working copy";
        EXPECT_EQ(tracker.gesture().kind, Gesture::Kind::none);
        switch (c.expected.kind) {
        case K::none:
            EXPECT_TRUE(std::holds_alternative<std::monostate>(release.commit));
            EXPECT_FALSE(release.result);
            break;
        case K::move: {
            const auto *move = std::get_if<ClipMove>(&release.commit);
            ASSERT_TRUE(move);
            EXPECT_EQ(move->clipID, c.expected.clipID);
            EXPECT_EQ(move->trackID, project.tracks.at(c.expected.track).id);
            EXPECT_DOUBLE_EQ(move->to, c.expected.at);
            EXPECT_TRUE(release.animated);
            break;
        }
        case K::trim: {
            const auto *trim = std::get_if<GestureCommits::Trim>(&release.commit);
            ASSERT_TRUE(trim);
            EXPECT_EQ(trim->trim.clipID, c.expected.clipID);
            // -1 is not an expected value in the table, so a field the commit left unset fails the
            // comparison. `a` starts at 0 both on the timeline and in its source, which is why
            // `at` serves for the start and the in point.
            EXPECT_DOUBLE_EQ(trim->trim.start.value_or(-1), c.expected.at);
            EXPECT_DOUBLE_EQ(trim->trim.in.value_or(-1), c.expected.at);
            EXPECT_DOUBLE_EQ(trim->trim.out.value_or(-1), c.expected.out);
            EXPECT_FALSE(release.animated);
            break;
        }
        case K::level: {
            const auto *adjustment = std::get_if<ClipAdjustment>(&release.commit);
            ASSERT_TRUE(adjustment);
            EXPECT_EQ(adjustment->clipID, c.expected.clipID);
            EXPECT_FLOAT_EQ(adjustment->volume.value_or(-1), float(c.expected.at));
            EXPECT_FALSE(adjustment->transform);
            break;
        }
        }
        // A commit comes with the project as it will look, and that must differ from the current
        // one.
        if (c.expected.kind != K::none) {
            ASSERT_TRUE(release.result) << "the view shows the result while the command runs";
            EXPECT_FALSE(*release.result == project);
        }
    }
}

TEST_F(GestureTrackerTest, APressSelectsWhatItHitAndWaitsForThreePointsOfTravel)
{
    steps = tracker.press({80, row0}, context());
    EXPECT_EQ(steps, QList<GestureStep> {Select {a.id}});
    EXPECT_EQ(tracker.gesture().kind, Gesture::Kind::pending);
    EXPECT_TRUE(tracker.moveTo({82, row0 + 2}, context()).isEmpty());
    EXPECT_FALSE(tracker.workingCopy()) << "2.8 points of travel is still a click";

    // Travel is measured from the press: 3 points to the right start the drag, where 2 and 2 did
    // not.
    steps = tracker.moveTo({83, row0}, context());
    EXPECT_EQ(tracker.gesture().kind, Gesture::Kind::moveClip);
    EXPECT_TRUE(tracker.workingCopy());
    // The first two steps are read by index, and their order is part of the check: the player
    // stops before the clip lifts. What follows them is left open.
    ASSERT_GE(steps.size(), 2);
    EXPECT_EQ(steps.at(0), GestureStep(StopPlayer {}));
    EXPECT_EQ(steps.at(1), GestureStep(Lift {a.id}));

    // A locked clip is selected, never lifted, and leaves the player alone.
    tracker.release(context());
    steps = tracker.press({80, row2}, context());
    steps.append(tracker.moveTo({120, row2}, context()));
    EXPECT_EQ(steps, QList<GestureStep> {Select {held.id}});
}

TEST_F(GestureTrackerTest, APressOutsideClipsSelectsNothingAndScrubs)
{
    // `c` ends at x = 496, so 700 is free space on the second row. The seek carries the pointer's
    // x, not a time.
    steps = tracker.press({700, row1}, context());
    EXPECT_EQ(steps,
              (QList<GestureStep> {Select {std::nullopt}, ActivateTrack {project.tracks.at(1).id},
                                   StopPlayer {}, Seek {700}}));
    // The pointer is now over another row, yet no track is activated: after the press, moving just
    // seeks.
    EXPECT_EQ(tracker.moveTo({720, row0}, context()), QList<GestureStep> {Seek {720}});
    const GestureRelease release = tracker.release(context());
    EXPECT_TRUE(release.steps.isEmpty());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(release.commit));

    // y = 10 is inside the ruler band. There is no `Select` here, so the selection stays as it
    // was, and no track is activated.
    steps = tracker.press({700, 10}, context());
    EXPECT_EQ(steps, (QList<GestureStep> {StopPlayer {}, Seek {700}})) << "the ruler only scrubs";
}

TEST_F(GestureTrackerTest, ALevelDragShowsItsLabelAndSoundsItsLevelLive)
{
    steps = tracker.press({80, line0}, context());
    // The press on the line starts the volume gesture at once, without the pending state a press
    // on a clip's body goes through, and the label appears before any travel.
    EXPECT_EQ(tracker.gesture().kind, Gesture::Kind::volume);
    EXPECT_TRUE(took(ShowLevel {a, {80, line0}}));
    steps = tracker.moveTo({80, line0 + 29}, context());
    // 29 of 58 points down take 0.75 off the volume. The step carries the whole clip, so the
    // expected one is a copy of `a` that differs in volume alone.
    Clip quieter = a;
    quieter.volume = 0.25f;
    EXPECT_EQ(steps, (QList<GestureStep> {Relayout {}, ShowLevel {quieter, {80, line0 + 29}}, LiveLevel {}}));
    const GestureRelease release = tracker.release(context());
    EXPECT_EQ(release.steps, (QList<GestureStep> {HideLevel {}, Lower {}}));
}

TEST_F(GestureTrackerTest, ATrimShowsTheFrameAtTheEdgeOnlyForVideoMedia)
{
    gesture({18, row0}, {{58, row0}});
    Clip trimmed = a;
    trimmed.timelineStart = trimmed.sourceStart = 0.5;
    EXPECT_TRUE(took(ShowTrimFrame {trimmed, TrackKind::video, Edge::leading}));

    // The placeholder covers the same 0...2 s as `a` did, so the same press and path trim it; the
    // missing frame is then due to the kind of clip.
    project = make::project({make::track(TrackKind::video, {make::placeholder(0, 2)})});
    scene.relayout(project, view);
    const GestureRelease release = gesture({18, row0}, {{58, row0}});
    EXPECT_TRUE(std::holds_alternative<GestureCommits::Trim>(release.commit));
    EXPECT_FALSE(std::ranges::any_of(steps, [](const GestureStep &step) {
        return std::holds_alternative<ShowTrimFrame>(step);
    })) << "a placeholder has no frame";
}

TEST_F(GestureTrackerTest, AReleaseAfterTheProjectMovedOnCommitsNothing)
{
    steps = tracker.press({80, row0}, context());
    tracker.moveTo({160, row0}, context());
    ASSERT_TRUE(tracker.workingCopy());
    // The working copy was made when `b` still stood at 4. Committing a result based on it would
    // put `b` back, so the release gives the drag up.
    project.updateClip(b.id, [](Clip &clip) { clip.timelineStart = 7; });
    const GestureRelease release = tracker.release(context());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(release.commit));
    EXPECT_FALSE(release.result);
    EXPECT_EQ(release.steps, (QList<GestureStep> {Lower {}, Relayout {true, std::nullopt}}))
        << "the view shows the pushed project again";
}

TEST_F(GestureTrackerTest, AMediaClipHeldOverAPlaceholderReplacesIt)
{
    const Clip slot = make::placeholder(0, 2);
    // `c` keeps its place at 5 s, now below a row that holds just the placeholder.
    project = make::project({make::track(TrackKind::video, {slot}), make::track(TrackKind::video, {c})});
    scene.relayout(project, view);
    // c spans x 416 to 496; grabbed at its middle and held over the placeholder's middle.
    const GestureRelease release = gesture({456, row1}, {{400, row1}, {96, row0}});
    EXPECT_TRUE(took(OutlineTarget {slot.id}));
    // The commit is a replacement, not a `ClipMove`, although the gesture began as an ordinary
    // drag of the clip.
    const auto *replace = std::get_if<GestureCommits::Replace>(&release.commit);
    ASSERT_TRUE(replace);
    EXPECT_EQ(replace->placeholderID, slot.id);
    EXPECT_EQ(replace->clipID, c.id);
    EXPECT_FALSE(release.result) << "the editor's replacement is the project shown next";
}

} // namespace
