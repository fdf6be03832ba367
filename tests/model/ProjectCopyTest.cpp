/*
 * Checks that a copied project shares its storage at two levels, the track list and each track's
 * clip list, and that an edit splits only what it touches.
 */
#include "fixtures/Builders.h"
#include "model/project/Project.h"

#include <gtest/gtest.h>

namespace {

Project largeProject()
{
    Project project;
    for (int t = 0; t < 4; ++t) {
        Track track = make::track(TrackKind::video);
        for (int c = 0; c < 500; ++c)
            track.clips.append(make::clip(c, 1));
        project.tracks.append(track);
    }
    return project;
}

// An undo snapshot must share storage with the project; an edit detaches only what it changes.
TEST(ProjectCopy, SharesStorageUntilAnEditDetachesOneTrack)
{
    // Const, so indexing it below only reads; indexing a mutable list could detach it.
    const Project original = largeProject();
    Project copy = original;
    EXPECT_EQ(copy.tracks.constData(), original.tracks.constData());

    copy.tracks[2].clips[10].volume = 0.5f;
    EXPECT_NE(copy.tracks.constData(), original.tracks.constData());
    EXPECT_FALSE(copy.tracks[2].clips.sharesStorageWith(original.tracks[2].clips));
    // Detaching the track list copies the tracks, yet their clip lists still point at shared
    // storage.
    for (int t : {0, 1, 3})
        EXPECT_TRUE(copy.tracks[t].clips.sharesStorageWith(original.tracks[t].clips)) << t;
    EXPECT_EQ(original.tracks[2].clips[10].volume, 1.0f);
    EXPECT_NE(copy, original);
}

} // namespace
