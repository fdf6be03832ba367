// Selecting a caption bar: the selection and panels it sets, and where it brings the playhead.

#include "SubtitlesSession.h"
#include "editor/state/ViewerState.h"
#include "fixtures/EditorFixture.h"

#include "editor/commands/CaptionBarEdits.h"
#include "media/Preview.h"
#include "subtitles/CaptionCommands.h"
#include "viewer/PlayerController.h"

namespace {

struct CaptionSelection : EditorTestOf<SubtitlesSession>
{
};

TEST_F(CaptionSelection, thePlayheadGoesIntoTheBarsFirstThirtiethOfASecond)
{
    const struct
    {
        double start, end, playhead, expected;
    } cases[] = {
        {1.01, 2.50, 0.0, 31.0 / 30}, // the next thirtieth after the start
        {1.0, 2.5, 0.0, 1.0}, // a start on a thirtieth stays
        {1.01, 1.03, 0.0, 1.01}, // never before the start, even when the bar is that short
        {8.3, 10.0, 0.0, 8.3}, // 30 × 8.3 lies a hair above 249 in doubles: still on its thirtieth
        {2.0 / 3, 2.0, 0.0, 2.0 / 3},
        {3.0, 1.0, 0.0, 3.0}, // a bar ending before it starts is sought at its start
        {1.0, 2.5, 5.0, 1.0}, // from after the bar
        {1.0, 2.5, 2.5, 1.0}, // the end is outside the bar
        {1.0, 2.5, 1.7, 1.7}, // inside the bar nothing is sought
        {1.0, 2.5, 1.0, 1.0},
    };
    for (const auto &c : cases) {
        const CaptionBar caption = make::bar(c.start, c.end, "hello");
        Project project;
        project.tracks = {make::subtitles("Subtitles", {caption})};
        open(project);
        preview(state).seek(c.playhead);

        selectCaption(state, caption.id, project.tracks[0].id);
        EXPECT_DOUBLE_EQ(preview(state).player.currentTime(), c.expected)
            << c.start << "-" << c.end << " from " << c.playhead;
        EXPECT_DOUBLE_EQ(preview(state).currentTime(), c.expected);
    }
}

TEST_F(CaptionSelection, selectingABarClearsTheClipAndCropAndShowsItsTrack)
{
    const CaptionBar caption = make::bar(1, 2, "hello");
    const Clip clip = make::clip(0, 5);
    Project project;
    project.tracks
        = {make::subtitles("Subtitles", {caption}), make::track(TrackKind::video, "Video 1", {clip})};
    open(project);
    state.select(clip.id);
    viewerState(state).cropMode.set(true);
    state.showTrackPanel.set(false);

    selectCaption(state, caption.id, project.tracks[0].id);
    EXPECT_EQ(state.selection(), std::nullopt);
    EXPECT_FALSE(viewerState(state).cropMode());
    EXPECT_EQ(state.selectedCaption(), caption.id);
    EXPECT_EQ(state.activeTrack(), project.tracks[0].id);
    EXPECT_TRUE(state.showTrackPanel());
    EXPECT_EQ(selectedCaptionTrack(state)->id, project.tracks[0].id);
    EXPECT_EQ(activeSubtitleTrack(state)->id, project.tracks[0].id);
}

TEST_F(CaptionSelection, aBarOrTrackThatIsNotThereChangesNothing)
{
    const CaptionBar caption = make::bar(1, 2, "hello");
    Project project;
    project.tracks = {make::subtitles("Subtitles", {caption}), make::subtitles("Other", {}),
                      make::track(TrackKind::video, "Video 1")};
    project.tracks[1].subtitles.reset();
    open(project);
    preview(state).seek(4);
    state.activeTrack.set(project.tracks[2].id);

    for (const auto &[barID, trackID] :
         {std::pair(QUuid::createUuid(), project.tracks[0].id), std::pair(caption.id, QUuid::createUuid()),
          std::pair(caption.id, project.tracks[1].id), std::pair(caption.id, project.tracks[2].id)}) {
        selectCaption(state, barID, trackID);
        EXPECT_EQ(state.selectedCaption(), std::nullopt);
        EXPECT_EQ(state.activeTrack(), project.tracks[2].id);
        EXPECT_EQ(preview(state).currentTime(), 4);
    }
}

TEST_F(CaptionSelection, theActiveSubtitleTrackIsNoneForEveryOtherKind)
{
    Project project;
    project.tracks = {make::subtitles("Subtitles", {}), make::track(TrackKind::video, "V"),
                      make::track(TrackKind::audio, "A"), make::track(TrackKind::text, "T")};
    open(project);
    for (qsizetype i = 1; i < project.tracks.size(); ++i) {
        state.activeTrack.set(project.tracks[i].id);
        EXPECT_EQ(activeSubtitleTrack(state), std::nullopt) << project.tracks[i].name.toStdString();
    }
    state.activeTrack.set(project.tracks[0].id);
    EXPECT_EQ(activeSubtitleTrack(state), project.tracks[0]);
}

} // namespace
