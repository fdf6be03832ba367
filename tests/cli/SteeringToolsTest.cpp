// The tools that steer what the user sees over a real editor state: the playhead within the piece,
// playback, the selection of bars before clips, the window, and the one undo history.
#include "ToolMedia.h"
#include "ToolTest.h"

#include "cli/Toolbox.h"
#include "media/Preview.h"
#include "viewer/PlayerController.h"

namespace {

// Both ids begin with abcdef01, so that prefix alone matches a bar and a clip at once, which lets
// the selection test see which of the two wins.
const QUuid kSharedBar = QUuid(QStringLiteral("{abcdef01-0000-4000-8000-000000000001}"));
const QUuid kSharedClip = QUuid(QStringLiteral("{abcdef01-0000-4000-8000-000000000002}"));

struct SteeringTools : ToolTest
{
    // Subtitles 1 with two bars over Video 1's clips at 0–8 and 8–10.
    void openPiece()
    {
        CaptionBar second = make::bar(3, 4, QStringLiteral("second"));
        second.id = kSharedBar;
        open(make::project({make::subtitles(QStringLiteral("Subtitles 1"),
                                            {make::bar(1, 2, QStringLiteral("first")), second}),
                            make::track(TrackKind::video, QStringLiteral("Video 1"),
                                        {make::clip(kMovie.id, 0, 8),
                                         make::withID(kSharedClip, make::clip(kMovie.id, 8, 2))})},
                           {kMovie}));
    }
};

TEST_F(SteeringTools, seekStaysWithinThePiece)
{
    openPiece();
    // The piece ends at 10, where the second clip stops (8 + 2), so -3 is pulled up to 0 and 99
    // down to 10, while 2.5 passes through unchanged.
    for (const auto &[at, expected] : {std::pair {-3.0, 0.0}, std::pair {99.0, 10.0}, std::pair {2.5, 2.5}}) {
        // The time goes in as a positional argument under "_"; the call further down names it "at"
        // instead, so both forms are covered.
        const ToolResult result = call(QStringLiteral("seek"), {{"_", JSONValue::Array {at}}});
        EXPECT_EQ(result.text, JSONValue::object({{"playhead", expected}, {"playing", false}}).pretty())
            << at;
        EXPECT_EQ(preview(state).currentTime(), expected);
    }
    // Moving the playhead is not an edit, so three seeks leave nothing to undo.
    EXPECT_FALSE(undo().canUndo());

    // A video track without clips gives a piece of no length, so "end" and the start are the same
    // spot, 0.
    open(make::project({make::track(TrackKind::video)}));
    call(QStringLiteral("seek"), {{"at", "end"}});
    EXPECT_EQ(preview(state).currentTime(), 0);
    expectRefused(QStringLiteral("seek"), {}, QStringLiteral("at is required."));
}

// The client sends an id that reads as a number as one ("01971890" as 1971890, "34003e36" as
// 3.4003e+40): it still finds its clip or track.
TEST_F(SteeringTools, anIdThatReadsAsANumberStillFindsItsClipAndTrack)
{
    const QUuid digits(QStringLiteral("{01971890-0000-4000-8000-000000000001}"));
    const QUuid exponent(QStringLiteral("{34003e36-0000-4000-8000-000000000002}"));
    Track video = make::track(TrackKind::video, QStringLiteral("Video 1"),
                              {make::withID(digits, make::clip(kMovie.id, 0, 4)),
                               make::withID(exponent, make::clip(kMovie.id, 4, 4))});
    video.id = QUuid(QStringLiteral("{00000042-0000-4000-8000-000000000003}"));
    open(make::project({video}, {kMovie}));
    // 1971890 has lost the leading zero of 01971890, and 34003e36 read as a number is 34003 ×
    // 10^36, or 3.4003 × 10^40. The original spelling is gone in both, so a plain prefix
    // comparison with the id's text would find nothing.
    for (const auto &[sent, id] :
         {std::pair {JSONValue(1971890), digits}, std::pair {JSONValue(3.4003e40), exponent}}) {
        const ToolResult selected = call(QStringLiteral("select"), {{"target", sent}});
        EXPECT_FALSE(selected.isError) << selected.text.toStdString();
        EXPECT_EQ(state.selection(), std::optional(id)) << sent.text().toStdString();
    }
    // The track's id starts with 00000042, so the number 42 has dropped six zeros. The resolver is
    // called directly here, with the text form of the number.
    EXPECT_EQ(Toolbox::resolveTrack(state, JSONValue(42).text())->id, video.id);

    CaptionBar bar = make::bar(0, 1, QStringLiteral("numbered"));
    bar.id = QUuid(QStringLiteral("{00123456-0000-4000-8000-000000000004}"));
    open(make::project({make::subtitles(QStringLiteral("Subtitles 1"), {bar}), video}, {kMovie}));
    // The number stands for the prefix 00123456 of the bar's id, and the match shows up as the
    // selected caption, not as the selected clip.
    call(QStringLiteral("select"), {{"target", 123456}});
    EXPECT_EQ(state.selectedCaption(), std::optional(bar.id));
}

// Playback starts from the new spot; a bad flag is refused before the playhead moves.
TEST_F(SteeringTools, seekCanStartPlaying)
{
    openPiece();
    // The time 4 is valid by itself, so a playhead still at 0 shows that both arguments are
    // checked before either takes effect.
    const ToolResult refused = call(QStringLiteral("seek"), {{"at", 4}, {"play", "maybe"}});
    EXPECT_TRUE(refused.isError);
    EXPECT_EQ(refused.text, QStringLiteral("play must be true or false."));
    EXPECT_EQ(preview(state).currentTime(), 0);
    EXPECT_FALSE(preview(state).isPlaying());

    preview(state).player.play(false, false);
    // The flag arrives as the text "true", not as a JSON boolean, and is accepted.
    const ToolResult playing = call(QStringLiteral("seek"), {{"at", 2}, {"play", "true"}});
    EXPECT_EQ(playing.text, JSONValue::object({{"playhead", 2}, {"playing", true}}).pretty());
    EXPECT_TRUE(preview(state).isPlaying());
}

TEST_F(SteeringTools, selectTakesBarsBeforeClips)
{
    openPiece();
    // References count from 1 within their kind of track: s1:1 is the first bar of the first
    // subtitles track, and v1:2 below is the clip at index 1 of the video track, which itself sits
    // at index 1 in the project.
    const ToolResult bar = call(QStringLiteral("select"), {{"target", "s1:1"}});
    EXPECT_EQ(state.selectedCaption(), std::optional(trackAt(0).subtitles->bars.first().id));
    EXPECT_EQ(bar.text,
              Toolbox::barJSON(state, trackAt(0).subtitles->bars.first(), trackAt(0), false).pretty());

    const ToolResult clip = call(QStringLiteral("select"), {{"target", "v1:2"}});
    EXPECT_EQ(state.selection(), std::optional(kSharedClip));
    // Selecting a clip lets go of the bar chosen just before, so the caption selection does not
    // linger over it.
    EXPECT_FALSE(state.selectedCaption().has_value());
    EXPECT_EQ(clip.text, Toolbox::clipJSON(state, trackAt(1).clips.at(1), trackAt(1)).pretty());
    // The playhead has to land inside the selected clip, which covers 8 up to but not including
    // 10; the exact spot within it is left open.
    EXPECT_GE(preview(state).currentTime(), 8);
    EXPECT_LT(preview(state).currentTime(), 10);

    // This prefix fits both shared ids; the clip was selected a moment ago, yet the bar is what
    // gets picked.
    call(QStringLiteral("select"), {{"target", "abcdef01"}});
    EXPECT_EQ(state.selectedCaption(), std::optional(kSharedBar));

    // When neither a bar nor a clip fits, the refusal carries the clip lookup's message. Taking
    // the expected text from that lookup keeps the test in step with its wording.
    expectRefused(QStringLiteral("select"), {{"target", "s1:99"}},
                  Toolbox::resolveClip(state, QStringLiteral("s1:99")).error().message);
    expectRefused(QStringLiteral("select"), {}, QStringLiteral("target is required."));
}

// Each "none" drops one level: the bar, then the clip, then the track panel.
TEST_F(SteeringTools, selectNoneClearsOneLevelAtATime)
{
    openPiece();
    // The clip has to be selected before the bar. In the other order the clip would clear the bar,
    // and there would be one level less to drop.
    call(QStringLiteral("select"), {{"target", "v1:1"}});
    call(QStringLiteral("select"), {{"target", "s1:2"}});
    ASSERT_TRUE(state.showTrackPanel());
    // Three spellings prove that case does not matter, and three passes match the three levels.
    // The reply is the same each time, even while a lower level is still set, so the state is
    // checked after the loop.
    for (const char *none : {"NONE", "None", "none"}) {
        EXPECT_EQ(call(QStringLiteral("select"), {{"target", none}}).text,
                  QStringLiteral("Nothing selected."));
    }
    EXPECT_FALSE(state.selectedCaption().has_value());
    EXPECT_FALSE(state.selection().has_value());
    EXPECT_FALSE(state.showTrackPanel());
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(SteeringTools, undoAndRedoWalkTheOneHistory)
{
    // An empty history is an ordinary answer, not an error, so these calls come before anything is
    // edited.
    for (const auto &[tool, text] :
         {std::pair {"undo", "Nothing to undo."}, std::pair {"redo", "Nothing to redo."},
          std::pair {"app-show", "Vistrel is in front."}}) {
        const ToolResult result = call(QString::fromUtf8(tool), {});
        EXPECT_FALSE(result.isError) << tool;
        EXPECT_EQ(result.text, QString::fromUtf8(text));
    }

    openPiece();
    // Whole copies of the project are kept on both sides of the merge, so undo and redo are
    // compared against complete states and not just bar counts.
    const Project before = state.project();
    ASSERT_FALSE(call(QStringLiteral("caption-edit"), {{"bar", "s1:1"}, {"action", "merge"}}).isError);
    const Project merged = state.project();

    const ToolResult undone = call(QStringLiteral("undo"), {});
    // The status is worked out after the call returns, so it has to describe the project as the
    // undo left it.
    EXPECT_EQ(undone.text, QStringLiteral("Undid Merge Subtitles.\n") + Toolbox::statusJSON(state).pretty());
    EXPECT_TRUE(state.project() == before);
    const ToolResult redone = call(QStringLiteral("redo"), {});
    EXPECT_EQ(redone.text, QStringLiteral("Redid Merge Subtitles.\n") + Toolbox::statusJSON(state).pretty());
    EXPECT_TRUE(state.project() == merged);
}

} // namespace
