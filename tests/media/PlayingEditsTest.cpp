// Edits under a playing playhead, as the player and the views read it: the playhead stays within
// the piece the edit leaves, from the moment the edit returns.

#include "editor/EditorMedia.h"
#include "fixtures/EditorFixture.h"

#include "media/Preview.h"
#include "media/clips/ClipCommands.h"
#include "viewer/PlayerController.h"

#include <QTest>

namespace {

// Video 1 plays a 2 s movie as two 1 s clips.
struct PlayingEdits : EditorTest
{
    Clip first;
    Clip second;

    PlayingEdits()
    {
        Project start = state.project();
        const MediaAsset movie = importFixture(state, "landscape.mp4");
        start.assets.insert(movie.id, movie);
        first = make::clip(movie.id, 0, 1);
        second = make::sourceClip(movie.id, 1, 1, 2);
        start.tracks[0].clips = {first, second};
        open(start, true);
    }
};

TEST_F(PlayingEdits, AnEditThatShortensThePieceHoldsThePlayheadWithinIt)
{
    Preview &viewer = preview(state);
    viewer.seek(1.8);
    viewer.player.play();
    ASSERT_TRUE(viewer.isPlaying());
    ASSERT_TRUE(deleteClip(state, second.id));
    const double duration = viewer.player.duration();
    ASSERT_DOUBLE_EQ(duration, 1.0);
    EXPECT_LE(viewer.currentTime(), duration) << "read before the next display tick";
    EXPECT_LE(viewer.player.currentTime(), duration);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer.isPlaying(); }, 20000)) << "playing onto the end stops";
    EXPECT_DOUBLE_EQ(viewer.currentTime(), duration);
}

} // namespace
