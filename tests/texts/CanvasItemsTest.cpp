// What is drawn over the picture: the texts under the playhead and the one list of texts and
// caption bars, in drawing order, following every edit.

#include "TextFixture.h"
#include "TextsSession.h"

#include "editor/commands/CaptionBarEdits.h"
#include "media/Preview.h"
#include "media/StyleStores.h"
#include "styles/StyleStore.h"
#include "subtitles/CaptionCommands.h"
#include "texts/CanvasContent.h"
#include "texts/TextCommands.h"

namespace {

// Each test opens a project and compares the items drawn over the picture with the ids or contents
// it expects. canvasItems is asked for a given time and yields texts and caption bars, while
// currentTexts answers for the playhead and yields texts alone, so playheadAt has to come before
// currentIDs. Both lists run in drawing order, the lowest layer first. Later tests change tracks,
// captions or stored styles between questions and expect the next answer to show the change.
struct CanvasItems : EditorTestOf<TextsSession>
{
    // The ids of the items at `time`, in drawing order.
    QList<QUuid> idsAt(double time) const
    {
        QList<QUuid> ids;
        for (const CanvasItem &item : canvasItems(state, time))
            ids << item.id;
        return ids;
    }

    QList<QUuid> currentIDs() const
    {
        QList<QUuid> ids;
        for (const CurrentText &text : currentTexts(state))
            ids << text.clipID;
        return ids;
    }

    void playheadAt(double time) { preview(state).currentTime.set(time); }
};

TEST_F(CanvasItems, aTextShowsFromItsStartUpToButNotAtItsEnd)
{
    // The second argument is a length, so this text runs from 2 to 5; the times below sit on both
    // edges and just before them.
    const Clip text = make::text(2.0, 3.0, textOverlay("Hello"));
    Project project;
    project.tracks = {make::track(TrackKind::text, "Text 1", {text})};
    open(project);
    for (const auto &[time, shown] :
         {std::pair(1.999, false), std::pair(2.0, true), std::pair(4.999, true), std::pair(5.0, false)}) {
        playheadAt(time);
        EXPECT_EQ(idsAt(time), shown ? QList<QUuid> {text.id} : QList<QUuid> {}) << time;
        EXPECT_EQ(currentIDs(), shown ? QList<QUuid> {text.id} : QList<QUuid> {}) << time;
    }
}

// Frames fall on edges only up to rounding: an edge reached by adding times up lies a few ulps to
// either side of the frame's time. The frame after an edge shows what starts there and not what
// ends there, as the compositor burns them into exports.
TEST_F(CanvasItems, anEdgeWithinRoundingOfAFrameCountsAsReached)
{
    // The sum comes out a hair above 0.3 in binary floating point, and the assertion makes sure
    // the cases really have such a gap to bridge.
    const double sum = 0.1 + 0.2, frame = 9 * (1.0 / 30);
    ASSERT_NE(sum, 0.3);
    struct Case
    {
        double start, end, time;
        bool shown;
    };
    // By a plain comparison a start at the sum would not be reached at 0.3, and an end at the sum
    // would still lie ahead; both must count as reached. The last case bounds the tolerance: a
    // start 0.001 after the frame is still to come.
    const Case cases[] = {
        {sum, 1, 0.3, true},          {0, sum, 0.3, false},         {0.3, 1, sum, true},
        {0, 0.3, sum, false},         {frame, 1, 0.3, true},        {0, frame, 0.3, false},
        {0.3 - 0.0004, 1, 0.3, true}, {0.3 + 0.001, 1, 0.3, false},
    };
    for (const Case &c : cases) {
        // make::text takes a length and make::bar an end, hence the subtraction here. Text and
        // caption get the same edges because both must follow the same rule.
        const Clip text = make::text(c.start, c.end - c.start, textOverlay("Edge"));
        const CaptionBar caption = make::bar(c.start, c.end, "edge");
        Project project;
        project.tracks
            = {make::subtitles("Subtitles", {caption}), make::track(TrackKind::text, "Text 1", {text})};
        open(project);
        EXPECT_EQ(idsAt(c.time), c.shown ? (QList<QUuid> {text.id, caption.id}) : QList<QUuid> {})
            << c.start << "–" << c.end << " at " << c.time;
    }
}

TEST_F(CanvasItems, theListRunsFromTheBottomTrackUpAndSkipsHiddenTracks)
{
    const Clip a = make::text(0, 5, textOverlay("A"));
    const Clip b = make::text(0, 5, textOverlay("B"));
    const Clip c = make::text(0, 5, textOverlay("C"));
    const CaptionBar caption = make::bar(0, 5, "caption");
    Project project;
    // Index 0 is the top layer, so drawing order is the reverse of this list: "Lower", then "Top",
    // then the caption. The video track adds no item, and the hidden one is left out although its
    // text covers the same time.
    project.tracks
        = {make::subtitles("Subtitles", {caption}), make::track(TrackKind::text, "Top", {a}),
           make::track(TrackKind::video, "Video", {make::clip(0, 5)}),
           make::track(TrackKind::text, "Lower", {b}), make::track(TrackKind::text, "Hidden", {c})};
    project.tracks[4].isHidden = true;
    project.tracks[1].isLocked = true;
    open(project);
    playheadAt(1);

    EXPECT_EQ(idsAt(1), (QList<QUuid> {b.id, a.id, caption.id}));
    EXPECT_EQ(currentIDs(), (QList<QUuid> {b.id, a.id}));
    // Index 1 is the text of "Top", since "Lower" is drawn before it.
    EXPECT_EQ(currentTexts(state).at(1), (CurrentText {a.id, project.tracks[1].id, *a.text, true}))
        << "a locked track's text is listed, marked locked";
    EXPECT_FALSE(currentTexts(state).at(0).locked);

    Project hidden = project;
    hidden.tracks[0].isHidden = true;
    // Hiding the subtitles through an edit of the open project, without opening it again, must
    // take the caption out of the list.
    state.commitEdit(hidden, QStringLiteral("Edit"), std::nullopt, false);
    EXPECT_EQ(idsAt(1), (QList<QUuid> {b.id, a.id}));
}

TEST_F(CanvasItems, aSubtitlesTrackGivesItsFirstShowingBarAsStoredInItsLook)
{
    // These two overlap from 0.5 to 2. At 1 both show and this one wins by its place in the list,
    // though it starts later; at 0.2 it has not begun, so the other is given.
    const CaptionBar later = make::bar(0.5, 3, "later in time, first in the list");
    const CaptionBar earlier = make::bar(0, 2, "overlapped");
    Track captions = make::subtitles("Subtitles", {later, earlier, make::bar(4, 5, "lower case words")});
    CaptionStyle capitals = captionStyles(state).styles().first();
    // The item must carry the words as stored, in lower case, with the uppercase flag passed along
    // in its style.
    capitals.uppercase = true;
    captions.subtitles->style = capitals;
    captions.subtitles->placement = {CaptionPosition::top, 0.1};
    // This track is of the subtitles kind but is given no bars or style. It must add no item, so
    // the sizes below count the other track's bar alone.
    Track bare = make::track(TrackKind::subtitles, "No data");
    Project project;
    project.tracks = {bare, captions};
    open(project);

    const struct
    {
        double time;
        std::optional<CaptionBar> shown;
    } cases[]
        = {{0.2, earlier}, {1, later}, {2.5, later}, {3.5, std::nullopt}, {4.5, captions.subtitles->bars[2]}};
    for (const auto &c : cases) {
        const QList<CanvasItem> items = canvasItems(state, c.time);
        ASSERT_EQ(items.size(), c.shown ? 1 : 0) << c.time;
        if (!c.shown)
            continue;
        EXPECT_EQ(items[0],
                  (CanvasItem {c.shown->id, captions.id,
                               CanvasItem::Caption {c.shown->text, capitals, captions.subtitles->placement}}))
            << c.time;
    }
}

TEST_F(CanvasItems, theListFollowsCaptionEditsAndStoreStylesAtOnce)
{
    QList<CaptionBar> bars;
    // Bar i covers the second from i to i + 1 and has its own number as text, so the answer at
    // 150.5 tells which bar was found.
    for (int i = 0; i < 200; ++i)
        bars << make::bar(i, i + 1, QString::number(i));
    Track captions = make::subtitles("Subtitles", bars);
    const CaptionStyle stored = captionStyles(state).styles().first();
    // The track refers to the stored style by id, which is what lets the store change at the end
    // reach the drawn caption.
    captions.subtitles->styleID = stored.id;
    Project project;
    project.tracks = {captions};
    open(project);
    const auto textAt = [&](double time) {
        const QList<CanvasItem> items = canvasItems(state, time);
        return items.isEmpty() ? QString("none") : std::get<CanvasItem::Caption>(items[0].content).text;
    };

    EXPECT_EQ(textAt(50.5), "50");
    EXPECT_EQ(textAt(150.5), "150");
    // The last argument marks a call within a running gesture. This call and the closing one with
    // false form a single step, so undoing it goes from "typed more" straight back to "150".
    EXPECT_TRUE(setCaptionText(state, bars[150].id, captions.id, "typed", true));
    EXPECT_EQ(textAt(150.5), "typed");
    // Asked twice on purpose: the first answer after an edit and a repeated one must both be the
    // new text.
    EXPECT_EQ(textAt(150.5), "typed");
    EXPECT_TRUE(setCaptionText(state, bars[150].id, captions.id, "typed more", false));
    EXPECT_EQ(textAt(150.5), "typed more");
    EXPECT_TRUE(deleteCaption(state, bars[150].id, captions.id));
    EXPECT_EQ(textAt(150.5), "none");
    // The first undo brings back the deleted bar with its edited words, the second takes back the
    // typing.
    state.undo();
    EXPECT_EQ(textAt(150.5), "typed more");
    EXPECT_EQ(textAt(150.5), "typed more");
    state.undo();
    EXPECT_EQ(textAt(150.5), "150");

    CaptionStyle edited = stored;
    edited.fontSize = 77;
    // Keeping the id replaces the stored style. The project itself is not edited, yet the next
    // list must show size 77.
    captionStyles(state).upsert(edited);
    EXPECT_EQ(std::get<CanvasItem::Caption>(canvasItems(state, 0.5)[0].content).style, edited);
}

TEST_F(CanvasItems, aCaptionAboveATextIsDrawnOverIt)
{
    const Clip text = make::text(0, 5, textOverlay("under"));
    const CaptionBar caption = make::bar(0, 5, "over");
    Project project;
    project.tracks
        = {make::subtitles("Subtitles", {caption}), make::track(TrackKind::text, "Text 1", {text})};
    open(project);
    EXPECT_EQ(idsAt(1), (QList<QUuid> {text.id, caption.id}));

    // Swapping the tracks puts the text on top. Nothing else changes, so drawing order follows
    // track order and not the kind of item.
    std::swap(project.tracks[0], project.tracks[1]);
    state.commitEdit(project, QStringLiteral("Edit"), std::nullopt, false);
    EXPECT_EQ(idsAt(1), (QList<QUuid> {caption.id, text.id}));
}

TEST_F(CanvasItems, theSelectedTextClipIsTheSelectionOnlyWhenItIsAText)
{
    const Clip text = make::text(0, 5, textOverlay("words"));
    const Clip video = make::clip(0, 5);
    Project project;
    project.tracks
        = {make::track(TrackKind::text, "Text 1", {text}), make::track(TrackKind::video, "Video 1", {video})};
    open(project);
    state.selection.set(text.id);
    EXPECT_EQ(selectedTextClip(state), text);
    // A selected clip that holds no text gives an empty result, so a caller has to handle that
    // even while something is selected.
    state.selection.set(video.id);
    EXPECT_EQ(selectedTextClip(state), std::nullopt);
}

} // namespace
