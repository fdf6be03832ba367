// The media list's use counts kept between versions of a project: after each edit, read through
// the same memo, they are those of a count made afresh.
#include "workspace/media/AssetUses.h"
#include "fixtures/Builders.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Compares the use counts kept by one AssetUses with a plain recount after each step of a chain of
// project edits. The recount walks the clips of every track and adds one per clip, so an asset no
// clip uses gets no entry.
IDHash<int> countedAfresh(const Project &project)
{
    IDHash<int> counts;
    for (const Track &track : project.tracks) {
        for (const Clip &clip : track.clips)
            ++counts[clip.assetID];
    }
    return counts;
}

TEST(AssetUses, FollowTheProjectThroughEachEdit)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    Project p = make::project({make::track(TrackKind::video, {make::clip(a, 0, 1), make::clip(a, 1, 1)}),
                               make::track(TrackKind::audio, {make::clip(b, 0, 2)})});
    struct Case
    {
        const char *edit;
        std::function<void(Project &)> apply;
    };
    // The edits add up on one project, so their order matters: from a 2, b 1 the counts go to a 1,
    // b 2, then a 1, b 1, stay there for the edited copy, then a 3, b 1, then a 2, and end at a 2,
    // b 1.
    const Case cases[] = {
        {"nothing", [](Project &) {}},
        {"a clip plays another asset, in place", [b](Project &p) { p.tracks[0].clips[1].assetID = b; }},
        {"a clip goes", [](Project &p) { p.tracks[1].clips.removeFirst(); }},
        {"a copy is edited, the project not",
         [a](Project &p) {
             Project copy = p;
             copy.tracks[0].clips.append(make::clip(a, 5, 1));
         }},
        {"a track's clips are replaced under its id",
         [a](Project &p) { p.tracks[1].clips = ClipList {make::clip(a, 0, 1), make::clip(a, 1, 1)}; }},
        {"a track goes", [](Project &p) { p.tracks.removeFirst(); }},
        {"a track joins",
         [b](Project &p) { p.tracks.append(make::track(TrackKind::video, {make::clip(b, 0, 1)})); }},
    };
    // Outside the loop, so that what it kept for one version is there for the next.
    AssetUses uses;
    for (const Case &c : cases) {
        c.apply(p);
        EXPECT_EQ(uses.count(p), countedAfresh(p)) << c.edit;
    }
}

} // namespace
