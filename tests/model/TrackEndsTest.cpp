/*
 * Checks a memo of track ends against the project it reads. After each edit the memo's video and
 * audio lengths must equal those the project works out itself. The edits vary in how visible they
 * are: some change the number of clips or tracks, others change a clip in place or keep the
 * track's id.
 */
#include "model/project/TrackEnds.h"
#include "fixtures/Builders.h"
#include "model/project/Project.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Edits made one after another to one project, each read through the same memo: a stale end of a
// track the memo read before shows as a length that differs from the project's own.
TEST(TrackEnds, FollowTheProjectThroughEachEdit)
{
    // Video ends at 6 and audio at 4. The subtitles track has a far longer clip, which would stand
    // out if it were counted in either length.
    Project p = make::project({make::track(TrackKind::video, {make::clip(0, 4), make::clip(4, 2)}),
                               make::track(TrackKind::audio, {make::clip(1, 3)}),
                               make::track(TrackKind::subtitles, {make::clip(0, 50)})});
    struct Case
    {
        const char *edit;
        std::function<void(Project &)> apply;
    };
    // The order matters, as each edit works on what the one before left. The copy case needs the
    // second sound appended just above it, and "it goes again" removes the track that has just
    // joined.
    const Case cases[] = {
        {"nothing", [](Project &) {}},
        {"the last clip grows in place", [](Project &p) { p.tracks[0].clips[1].sourceEnd = 9; }},
        {"the last clip goes", [](Project &p) { p.tracks[0].clips.removeLast(); }},
        {"a sound passes the picture", [](Project &p) { p.tracks[1].clips.append(make::clip(5, 10)); }},
        {"a copy is edited, the project not",
         [](Project &p) {
             // The copy may share its clips with the project until it is written to. The change
             // must reach neither the project nor what the memo holds for it.
             Project copy = p;
             copy.tracks[1].clips[1].timelineStart = 40;
         }},
        {"a track's clips are replaced under its id",
         [](Project &p) { p.tracks[1].clips = ClipList {make::clip(0, 1)}; }},
        {"a video track joins",
         [](Project &p) { p.tracks.append(make::track(TrackKind::video, {make::clip(20, 1)})); }},
        {"it goes again", [](Project &p) { p.tracks.removeLast(); }},
        {"every clip goes",
         [](Project &p) {
             for (Track &t : p.tracks)
                 t.clips.clear();
         }},
    };
    // Lives across the whole loop on purpose: a new memo for each case would hold nothing that
    // could go stale.
    TrackEnds ends;
    for (const Case &c : cases) {
        c.apply(p);
        const TrackEnds::Lengths lengths = ends.lengths(p);
        EXPECT_EQ(lengths.video, p.videoDuration()) << c.edit;
        EXPECT_EQ(lengths.audio, p.audioDuration()) << c.edit;
    }
}

} // namespace
