// What the clips above leave in sight of each clip in its row, as the layout pass records it: the
// whole box when nothing lies over it, the rounded ends of the clips above showing what is beneath,
// nothing under an opaque middle, and nothing hidden by see-through or floating clips.

#include "fixtures/Builders.h"
#include "timeline/scene/TimelineScene.h"

#include <gtest/gtest.h>

namespace {

using namespace timeline;

SceneView viewAt80()
{
    SceneView view;
    view.width = 1000;
    view.height = 300;
    view.pixelsPerSecond = 80;
    return view;
}

struct Placed
{
    double start;
    double length;
};

struct Span
{
    double from;
    double to;
};

// The stretches in sight of a clip, in its box's coordinates.
QList<Span> stretchesOf(const InSight &shown)
{
    QList<Span> spans;
    shown.forEachStretch([&spans](const VisibleSpan &span, int) { spans.append({span.start, span.end}); });
    return spans;
}

// At 80 points a second each clip's box starts at 16 + 80 × start; a clip hides what lies under
// its body 8 points in from each end (its 7-point rounding and a point more).
TEST(ClipCover, EachClipKeepsTheStretchesTheClipsAboveLeaveInSight)
{
    const struct
    {
        const char *what;
        QList<Placed> clips;
        QList<QList<Span>> shown;
    } rows[] = {
        {"side by side", {{0, 2}, {4, 1}}, {{{0, 160}}, {{0, 80}}}},
        {"a short clip over the middle of a long one", {{0, 4}, {1, 1}}, {{{0, 88}, {152, 320}}, {{0, 80}}}},
        {"a clip over the tail of another", {{0, 2}, {1, 2}}, {{{0, 88}}, {{0, 160}}}},
        {"two alike, one on the other: the lower one's rounded ends show",
         {{0, 3}, {0, 3}},
         {{{0, 8}, {232, 240}}, {{0, 240}}}},
        {"three deep, each 0.1 s after the one below",
         {{0, 2}, {0.1, 2}, {0.2, 2}},
         {{{0, 16}}, {{0, 16}}, {{0, 160}}}},
        {"three short clips over a long one: the first stretch reaches past the hidden middles",
         {{0, 8}, {1, 1}, {3, 1}, {5, 1}},
         {{{0, 408}, {472, 640}}, {{0, 80}}, {{0, 80}}, {{0, 80}}}},
    };
    for (const auto &row : rows) {
        ClipList clips;
        for (const Placed &placed : row.clips)
            clips.append(make::clip(placed.start, placed.length));
        TimelineScene scene;
        scene.relayout(make::project({make::track(TrackKind::video, clips)}), viewAt80());
        for (qsizetype i = 0; i < clips.size(); ++i) {
            const QList<Span> shown = stretchesOf(scene.clipLayers().value(clips[i].id).uncovered);
            ASSERT_EQ(shown.size(), row.shown[i].size()) << row.what << ", clip " << i;
            for (qsizetype k = 0; k < shown.size(); ++k) {
                EXPECT_DOUBLE_EQ(shown[k].from, row.shown[i][k].from) << row.what << ", clip " << i;
                EXPECT_DOUBLE_EQ(shown[k].to, row.shown[i][k].to) << row.what << ", clip " << i;
            }
        }
    }
}

TEST(ClipCover, SeeThroughAndFloatingClipsHideNothing)
{
    const Clip below = make::clip(0, 3);
    const Clip above = make::clip(0, 3);
    const SceneView view = viewAt80();
    // Whether all of the lower clip shows.
    const auto whole = [&](const TimelineScene &scene) {
        const QList<Span> shown = stretchesOf(scene.clipLayers().value(below.id).uncovered);
        return shown.size() == 1 && shown[0].from == 0 && shown[0].to == 240;
    };
    const auto wholeBelow = [&](const Project &project, const std::optional<QUuid> &excluding = {}) {
        TimelineScene scene;
        scene.relayout(project, view, excluding);
        return whole(scene);
    };
    Track muted = make::track(TrackKind::audio, {below, above});
    EXPECT_FALSE(wholeBelow(make::project({muted}))) << "a sounding audio track hides";
    muted.isMuted = true;
    EXPECT_TRUE(wholeBelow(make::project({muted}))) << "a muted one is drawn see-through";

    const Project video = make::project({make::track(TrackKind::video, {below, above})});
    EXPECT_TRUE(wholeBelow(video, above.id)) << "a clip a drag holds";

    // A glide: the pass that moves the upper clip away animates it, and it hides nothing meanwhile.
    TimelineScene scene;
    scene.relayout(video, view);
    Project moved = video;
    moved.tracks[0].clips[1].timelineStart = 1;
    SceneChanges changes;
    scene.relayout(moved, view, std::nullopt, &changes);
    ASSERT_EQ(changes.clips.size(), 1);
    EXPECT_TRUE(whole(scene));
}

} // namespace
