// The clip commands on a selected caption bar: delete and duplicate go through the caption edit,
// each its own step, and leave a selected clip alone.

#include "SubtitlesSession.h"
#include "fixtures/EditorFixture.h"
#include "media/clips/ClipCommands.h"

namespace {

// Runs duplicateSelection and deleteSelection while a clip and a caption bar are both selected,
// and checks that the bar is the one acted on. openWithGap builds the two-track project and sets
// both selections; each test then runs one command and reads back the tracks, the selections and
// the undo steps. A refusal must leave the project equal to a copy taken beforehand, with nothing
// to undo.
const QString kNoRoom = "No room after this bar to duplicate it.";

struct CaptionBarCommands : EditorTestOf<SubtitlesSession>
{
    // Bars 0-1 and, after a gap of `gap` seconds, 2-3 (moved by the gap), above a video clip.
    void openWithGap(double gap, bool locked = false)
    {
        // With a gap of 1.0 the second bar starts at 2.0, exactly enough room for a copy of the
        // first at 1.0 to 2.0. A gap of 0.29 is too little.
        Track captions
            = make::subtitles("Captions", {make::bar(0, 1, "first"), make::bar(1 + gap, 2 + gap, "second")});
        captions.isLocked = locked;
        video = make::clip(0, 10);
        Project project;
        project.tracks = {captions, make::track(TrackKind::video, "Video 1", {video})};
        open(project);
        // Both selections are set directly, since selectCaption would clear the clip's, and the
        // commands must have both to choose between.
        state.selection.set(video.id);
        state.selectedCaption.set(dataAt(0).bars[0].id);
    }

    Clip video;
};

TEST_F(CaptionBarCommands, duplicatingABarPutsTheCopyAfterItAndSelectsIt)
{
    openWithGap(1.0);
    const CaptionBar original = dataAt(0).bars[0];
    EXPECT_TRUE(duplicateSelection(state));

    ASSERT_EQ(dataAt(0).bars.size(), 3);
    const CaptionBar &copy = dataAt(0).bars[1];
    EXPECT_EQ(copy.text, original.text);
    EXPECT_EQ(copy.start, 1.0);
    EXPECT_EQ(copy.end, 2.0);
    EXPECT_EQ(state.selectedCaption(), copy.id);
    EXPECT_EQ(state.selection(), video.id);
    EXPECT_EQ(trackAt(1).clips.size(), 1) << "the selected clip is not duplicated";
    EXPECT_EQ(steps(), QStringList {"Duplicate Bar"});
}

TEST_F(CaptionBarCommands, aDuplicateWithoutRoomOrOnALockedTrackIsRefused)
{
    // The last row has both reasons to refuse and expects the lock's sentence, so the lock
    // outranks the missing room.
    const struct
    {
        double gap;
        bool locked;
        QString message;
    } cases[] = {
        {0.29, false, kNoRoom},
        {1.0, true, "Captions is locked. Unlock it from its header, panel or context menu to edit it."},
        {0.29, true, "Captions is locked. Unlock it from its header, panel or context menu to edit it."},
    };
    for (const auto &c : cases) {
        openWithGap(c.gap, c.locked);
        const Project before = state.project();
        state.errorMessage.set(std::nullopt);
        EXPECT_EQ(refusalOf(duplicateSelection(state)), c.message) << c.gap << (c.locked ? " locked" : "");
        EXPECT_EQ(state.project(), before);
        EXPECT_FALSE(undo().canUndo());
    }
}

TEST_F(CaptionBarCommands, deletingTakesTheBarAndLeavesTheSelectedClip)
{
    openWithGap(1.0);
    // Taken before the delete, after which index 0 is the other bar.
    const QUuid first = dataAt(0).bars[0].id;
    EXPECT_TRUE(deleteSelection(state));

    EXPECT_EQ(dataAt(0).bars.size(), 1);
    EXPECT_FALSE(dataAt(0).bar(first));
    EXPECT_EQ(state.selectedCaption(), std::nullopt);
    EXPECT_EQ(trackAt(1).clips.size(), 1);
    EXPECT_EQ(state.selection(), video.id);
    EXPECT_EQ(steps(), QStringList {"Delete Subtitle"});
}

} // namespace
