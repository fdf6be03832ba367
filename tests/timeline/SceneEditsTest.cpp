// A pass after an edit lays out again only the clips the edit changed, and leaves the scene as a
// scene made afresh from the edited project: the same boxes, what shows of each under the clips
// above, the same level lines and badges, and the same row index.

#include "fixtures/Builders.h"
#include "timeline/scene/TimelineScene.h"

#include <gtest/gtest.h>

#include <functional>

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

// A video row of clips each over the tail of the one before, three stacked at 20 s, and an audio
// row of clips apart.
Project editedProject()
{
    QList<Clip> pictures;
    for (int c = 0; c < 24; ++c)
        pictures.append(make::clip(c, 1.5));
    for (int c = 0; c < 3; ++c)
        pictures.append(make::clip(30, 2));
    pictures.append(make::clip(31, 0.5));
    QList<Clip> sounds;
    for (int c = 0; c < 10; ++c)
        sounds.append(make::clip(c * 3, 2));
    return make::project({make::track(TrackKind::video, pictures), make::track(TrackKind::audio, sounds)});
}

void expectSameSight(const InSight &kept, const InSight &fresh)
{
    EXPECT_EQ(kept.first.start, fresh.first.start);
    EXPECT_EQ(kept.first.end, fresh.first.end);
    EXPECT_EQ(kept.second.start, fresh.second.start);
    EXPECT_EQ(kept.second.end, fresh.second.end);
}

void expectSameScene(const TimelineScene &kept, const TimelineScene &fresh, const Project &project)
{
    EXPECT_EQ(kept.clipLayers().size(), fresh.clipLayers().size());
    for (const Track &track : project.tracks) {
        for (const Clip &clip : track.clips) {
            SCOPED_TRACE(clip.timelineStart);
            const ClipLayers a = kept.clipLayers().value(clip.id);
            const ClipLayers b = fresh.clipLayers().value(clip.id);
            EXPECT_EQ(a.container.frame, b.container.frame);
            expectSameSight(a.uncovered, b.uncovered);
            EXPECT_EQ(a.hasLevelLine, b.hasLevelLine);
            EXPECT_EQ(a.volumeLine.frame, b.volumeLine.frame);
            EXPECT_EQ(a.badgeKey, b.badgeKey);
        }
        const QList<IntervalIndex::Entry> &a = kept.itemIndex(track.id)->entries();
        const QList<IntervalIndex::Entry> &b = fresh.itemIndex(track.id)->entries();
        ASSERT_EQ(a.size(), b.size());
        for (qsizetype i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a.at(i).id, b.at(i).id);
            EXPECT_EQ(a.at(i).position, b.at(i).position);
            EXPECT_EQ(a.at(i).left, b.at(i).left);
            EXPECT_EQ(a.at(i).right, b.at(i).right);
        }
    }
}

struct EditCase
{
    const char *name;
    std::function<void(Project &)> edit;
    qint64 laidOut; // clip records the pass after the edit lays out
};

class SceneEdits : public testing::TestWithParam<EditCase>
{
};

ClipList &pictures(Project &project)
{
    return project.tracks[0].clips;
}

const EditCase editCases[] = {
    {"level", [](Project &p) { pictures(p)[5].volume = 0.5f; }, 1},
    {"nudge", [](Project &p) { pictures(p)[5].timelineStart += 0.25; }, 1},
    {"lengthen over the next three", [](Project &p) { pictures(p)[5].sourceEnd += 3; }, 1},
    {"remove", [](Project &p) { pictures(p).removeAt(7); }, 0},
    {"insert", [](Project &p) { pictures(p).insert(9, make::clip(9.2, 0.4)); }, 1},
    {"first and last",
     [](Project &p) {
         pictures(p).first().volume = 0.5f;
         pictures(p).last().sourceEnd += 1;
     },
     28},
    {"out of the stack", [](Project &p) { pictures(p)[25].timelineStart = 33; }, 1},
    {"to another row",
     [](Project &p) {
         p.tracks[1].clips.append(pictures(p).takeAt(12));
         p.tracks[1].clips.last().timelineStart = 40;
     },
     1},
};

// A pass that animates leaves the clips it moved hiding nothing while they glide; the next pass,
// without animation, has them hide again.
TEST_P(SceneEdits, LaysOutTheChangedClipsAndEndsAsAFreshScene)
{
    const Project before = editedProject();
    Project after = before;
    GetParam().edit(after);
    TimelineScene kept;
    kept.relayout(before, viewAt80());
    const qint64 laid = kept.clipsLaidOut();
    kept.relayout(after, viewAt80());
    EXPECT_EQ(kept.clipsLaidOut() - laid, GetParam().laidOut);
    TimelineScene fresh;
    fresh.relayout(after, viewAt80());
    expectSameScene(kept, fresh, after);

    TimelineScene animated;
    animated.relayout(before, viewAt80());
    SceneChanges changes;
    animated.relayout(after, viewAt80(), {}, &changes);
    animated.relayout(before, viewAt80());
    TimelineScene back;
    back.relayout(before, viewAt80());
    expectSameScene(animated, back, before);
}

INSTANTIATE_TEST_SUITE_P(Edits, SceneEdits, testing::ValuesIn(editCases),
                         [](const testing::TestParamInfo<EditCase> &info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });

} // namespace
