// The layout pass over the retained scene: rows, hints, clip records and their parts, caption
// bars, and records kept, replaced and dropped by id.

#include "timeline/scene/TimelineScene.h"
#include "fixtures/Builders.h"
#include "kit/Palette.h"
#include "timeline/scene/ClipParts.h"

#include <gtest/gtest.h>

namespace {

using namespace timeline;

// Lays out small projects in a timeline scene and reads back the layers it keeps for tracks,
// hints, clips and caption bars. A project and a view go into a layout pass, which makes, updates
// or drops records by id; lighter refresh calls change just the selection or the level lines of
// records that exist. Frames are in content coordinates, so scrolling decides what is drawn and
// not where a clip stands. Layers are read by value, which means a test has to fetch them again
// after each pass.
SceneView viewOf(double width, double pixelsPerSecond = 80)
{
    SceneView view;
    view.width = width;
    view.height = 300;
    view.pixelsPerSecond = pixelsPerSecond;
    return view;
}

// Takes the clip by value and hands the changed copy back, so that a volume can be set inside a
// project's braces.
Clip withVolume(Clip clip, float volume)
{
    clip.volume = volume;
    return clip;
}

TEST(TimelineScene, AnEmptyProjectHasOnlyTheAddStrip)
{
    TimelineScene scene;
    scene.relayout(Project {}, viewOf(1000));
    EXPECT_TRUE(scene.rows().isEmpty());
    EXPECT_TRUE(scene.trackLayers().isEmpty() && scene.hintLayers().isEmpty()
                && scene.clipLayers().isEmpty());
    // The strip starts at the inset of 16 and ends 60 short of the view's width: 1000 - 16 - 60 =
    // 924. A view without width would make that negative, and the strip then keeps a minimum of
    // 200.
    EXPECT_EQ(scene.addZoneLayer().frame, QRectF(16, 32, 924, 24));
    scene.relayout(Project {}, viewOf(0));
    EXPECT_EQ(scene.addZoneLayer().frame, QRectF(16, 32, 200, 24));
}

TEST(TimelineScene, EmptyTracksShowTheirKindsHintCentredInView)
{
    Project project = make::project({make::track(TrackKind::video), make::track(TrackKind::audio),
                                     make::track(TrackKind::text), make::subtitles(QStringLiteral("S"), {})});
    TimelineScene scene;
    SceneView view = viewOf(1000);
    view.scrollX = 100;
    scene.relayout(project, view);
    // Four empty tracks but three hints: the subtitles track gets none.
    ASSERT_EQ(scene.hintLayers().size(), 3);
    const Layer hint = scene.hintLayers().value(project.tracks.at(1).id);
    const Badge expected = BadgeRenderer::hintTile(
        QStringLiteral("Drop music, or Ctrl+R to record a voiceover"), view.backingScale);
    // Equal cache keys mean the two images share the same pixels, so the scene shows the
    // renderer's own tile and not a second drawing of it.
    EXPECT_EQ(hint.contents.image.cacheKey(), expected.image.cacheKey());
    // The hint is centred in what the view shows, so the scroll of 100 is added to half the width.
    // Vertically it is centred in the audio row, which starts at 102 and is 36 high.
    EXPECT_DOUBLE_EQ(hint.frame.center().x(), 100 + 500);
    EXPECT_DOUBLE_EQ(hint.frame.center().y(), 102 + 18);
    EXPECT_EQ(hint.opacity, 0.45);
    project.tracks[0].clips.append(make::clip(0, 1));
    scene.relayout(project, view);
    // The first clip takes the hint away in the next pass. The strip below stands 6 points under
    // the subtitles row, which starts at 144 + 34 + 6 = 184 and is 28 high.
    EXPECT_FALSE(scene.hintLayers().contains(project.tracks.at(0).id));
    EXPECT_EQ(scene.addZoneLayer().frame.top(), 184 + 28 + 6);
}

TEST(TimelineScene, ClipFramesFollowTimeWithATwoPointMinimum)
{
    const Project project
        = make::project({make::track(TrackKind::video, {make::clip(1, 2), make::clip(4, 0.01)})});
    TimelineScene scene;
    scene.relayout(project, viewOf(1000));
    const ClipLayers first = scene.clipLayers().value(project.tracks[0].clips[0].id);
    // One second in is 16 + 80 = 96, and two seconds are 160 wide. The parts below are placed from
    // the clip's own corner: the handles stand 5 points in from each side, the right one at 160 -
    // 5 - 3 = 152, and (64 - 22) / 2 = 21 from the top.
    EXPECT_EQ(first.container.frame, QRectF(96, 32, 160, 64));
    EXPECT_EQ(first.border.frame, QRectF(0, 0, 160, 64));
    EXPECT_EQ(first.leftHandle.frame, QRectF(5, 21, 3, 22));
    EXPECT_EQ(first.rightHandle.frame, QRectF(152, 21, 3, 22));
    EXPECT_EQ(first.container.background, kit::colour(kit::Colour::control));
    // A hundredth of a second is 0.8 points, which is raised to 2 so that the clip can still be
    // seen.
    EXPECT_EQ(scene.clipLayers().value(project.tracks[0].clips[1].id).container.frame.width(), 2);
    EXPECT_EQ(scene.trackLayers().value(project.tracks[0].id).frame, QRectF(16, 32, 924, 64));
}

// A track and the opacities expected of its row and its clips. Either flag dims the row to 0.6,
// while the clips dim to 0.55 for hidden video or text and for muted audio. Muted video is the
// case that tells the two rules apart: its row dims and its clips stay at full strength.
struct DimCase
{
    const char *name;
    TrackKind kind;
    bool muted;
    bool hidden;
    double rowOpacity;
    double clipOpacity;
};

TEST(TimelineScene, MutedAndHiddenTracksDimByTheirRules)
{
    const DimCase cases[] = {
        {"plain video", TrackKind::video, false, false, 1, 1},
        {"hidden video", TrackKind::video, false, true, 0.6, 0.55},
        {"muted video", TrackKind::video, true, false, 0.6, 1},
        {"muted audio", TrackKind::audio, true, false, 0.6, 0.55},
        {"hidden text", TrackKind::text, false, true, 0.6, 0.55},
    };
    for (const DimCase &row : cases) {
        Project project = make::project({make::track(row.kind, {make::clip(0, 2)})});
        project.tracks[0].isMuted = row.muted;
        project.tracks[0].isHidden = row.hidden;
        TimelineScene scene;
        scene.relayout(project, viewOf(800));
        EXPECT_EQ(scene.trackLayers().value(project.tracks[0].id).opacity, row.rowOpacity) << row.name;
        EXPECT_EQ(scene.clipLayers().value(project.tracks[0].clips[0].id).container.opacity, row.clipOpacity)
            << row.name;
    }
}

struct LevelCase
{
    float volume;
    double middle; // from the clip's top, in a 36-point audio row
    QColor colour;
};

TEST(TimelineScene, TheLevelLineStandsByVolumeAndTurnsYellowAwayFrom100)
{
    const LevelCase cases[] = {
        {1.5f, 3, kit::colour(kit::Colour::insertion, 0.95)},
        {0, 33, kit::colour(kit::Colour::insertion, 0.95)},
        {1, 3 + 30.0 / 3, kit::colour(kit::Colour::bright, 0.85)},
        {1.0004f, 3 + 30 * (1 - 1.0004 / 1.5), kit::colour(kit::Colour::bright, 0.85)},
        {1.2f, 3 + 30 * (1 - 1.2 / 1.5), kit::colour(kit::Colour::insertion, 0.95)},
    };
    for (const LevelCase &row : cases) {
        const Project project
            = make::project({make::track(TrackKind::audio, {withVolume(make::clip(0, 2), row.volume)})});
        TimelineScene scene;
        scene.relayout(project, viewOf(800));
        const ClipLayers layers = scene.clipLayers().value(project.tracks[0].clips[0].id);
        ASSERT_TRUE(layers.hasLevelLine) << row.volume;
        // The volume is a float and the expected value a double, so the positions agree only
        // within a small tolerance. The colour goes by the rounded percentage, which is why 1.0004
        // still has the colour of 100 %.
        EXPECT_NEAR(layers.volumeLine.frame.center().y(), row.middle, 1e-4) << row.volume;
        EXPECT_EQ(layers.volumeLine.frame.height(), 1.5);
        EXPECT_EQ(layers.volumeLine.background, row.colour) << row.volume;
        EXPECT_EQ(layers.volumeLine.opacity, levelLineFaint);
    }
}

TEST(TimelineScene, LockedTracksAndSilentClipsHaveNoLevelLineAndHoverStrengthensIt)
{
    Project project
        = make::project({make::track(TrackKind::audio, {make::clip(0, 2), make::clip(3, 0.1)}),
                         make::track(TrackKind::video, {make::clip(0, 2), make::placeholder(3, 2)})});
    const QUuid sound = project.tracks[0].clips[0].id;
    TimelineScene scene;
    SceneView view = viewOf(800);
    scene.relayout(project, view);
    EXPECT_TRUE(scene.clipLayers().value(sound).hasLevelLine);
    EXPECT_FALSE(scene.clipLayers().value(project.tracks[0].clips[1].id).hasLevelLine); // 8 points wide
    EXPECT_FALSE(scene.clipLayers().value(project.tracks[1].clips[0].id).hasLevelLine); // no store
    EXPECT_FALSE(scene.clipLayers().value(project.tracks[1].clips[1].id).hasLevelLine);
    view.hoveredClip = sound;
    // Hovering needs no layout pass: this refresh changes the opacity of the line that is already
    // there, from faint to full.
    scene.refreshVolumeLines(view);
    EXPECT_EQ(scene.clipLayers().value(sound).volumeLine.opacity, 1);
    project.tracks[0].isLocked = true;
    // The clip is still hovered here, so this also shows that a lock wins over the hover. The
    // record stays, with its line layer hidden.
    scene.relayout(project, view);
    EXPECT_FALSE(scene.clipLayers().value(sound).hasLevelLine);
    EXPECT_TRUE(scene.clipLayers().value(sound).volumeLine.hidden);
}

TEST(TimelineScene, BadgesShowForChangedVolumesInWideEnoughClips)
{
    const Project project = make::project(
        {make::track(TrackKind::audio,
                     {withVolume(make::clip(0, 2), 0.8f), withVolume(make::clip(3, 0.5), 0.8f),
                      withVolume(make::clip(4, 2), 0.996f), make::clip(7, 2)})});
    TimelineScene scene;
    scene.relayout(project, viewOf(1000));
    // Reads the badge afresh at each call, by the clip's place in the track.
    const auto badge = [&](int i) { return scene.clipLayers().value(project.tracks[0].clips[i].id).badge; };
    EXPECT_FALSE(badge(0).hidden);
    EXPECT_EQ(badge(0).frame.topLeft(), QPointF(5, 4));
    // The volume is shown as a whole percentage, 0.8 as 80, and the second argument is the view's
    // scale. The same cache key means the badge is the renderer's shared bitmap.
    EXPECT_EQ(badge(0).contents.image.cacheKey(), BadgeRenderer::volumeBadge(80, 2).image.cacheKey());
    EXPECT_TRUE(badge(1).hidden); // 40 points wide
    EXPECT_TRUE(badge(2).hidden); // rounds to 100 %
    EXPECT_TRUE(badge(3).hidden);
}

TEST(TimelineScene, TextsAndPlaceholdersShowTheirNamesInWideEnoughClips)
{
    // Far wider than any label may be. Its clip is 800 points wide, so the 240 checked below is
    // the label's own limit and not the clip's width.
    const QString longTitle = QString(300, QLatin1Char('w'));
    const Project project = make::project(
        {make::track(TrackKind::text,
                     {make::text(0, 0.3, QStringLiteral("Hi")), make::text(1, 10, longTitle)}),
         make::track(TrackKind::video, {make::placeholder(0, 3, QStringLiteral("Hook"))})});
    TimelineScene scene;
    scene.relayout(project, viewOf(1000));
    EXPECT_TRUE(scene.clipLayers().value(project.tracks[0].clips[0].id).nameLabel.hidden); // 24 points
    const ClipLayers wide = scene.clipLayers().value(project.tracks[0].clips[1].id);
    EXPECT_FALSE(wide.nameLabel.hidden);
    EXPECT_EQ(wide.nameLabel.contents.pointSize, QSizeF(240, 16));
    // The label is 16 high in a row of 34, which leaves (34 - 16) / 2 = 9 above it.
    EXPECT_EQ(wide.nameLabel.frame.topLeft(), QPointF(12, 9));
    EXPECT_EQ(wide.container.background, kit::colour(kit::Colour::textLane));
    const ClipLayers slot = scene.clipLayers().value(project.tracks[1].clips[0].id);
    // A placeholder has a background and a thin outline of its own, which set it apart from a clip
    // with media.
    EXPECT_EQ(slot.container.background, kit::colour(kit::Colour::raised));
    EXPECT_EQ(slot.container.borderWidth, 1);
    EXPECT_EQ(slot.container.borderColor, kit::colour(kit::Colour::bright, 0.28));
    EXPECT_FALSE(slot.nameLabel.hidden);
}

TEST(TimelineScene, LabelsAreDrawnOnlyOnceTheirClipsComeIntoView)
{
    const Project project = make::project(
        {make::track(TrackKind::text,
                     {make::text(0, 2, QStringLiteral("Near")), make::text(60, 2, QStringLiteral("Far"))})});
    const QUuid far = project.tracks[0].clips[1].id;
    TimelineScene scene;
    SceneView view = viewOf(800);
    scene.relayout(project, view);
    // The far clip starts at 60 * 80 + 16 = 4816, well beyond a view of 800. It has a record all
    // the same, but its label's bitmap is not made.
    EXPECT_TRUE(scene.clipLayers().value(far).nameLabel.contents.image.isNull());
    EXPECT_FALSE(scene.clipLayers().value(project.tracks[0].clips[0].id).nameLabel.hidden);
    // Scrolls the far clip to 16 points from the view's left edge, so the next pass has to draw
    // its label.
    view.scrollX = 60 * 80;
    scene.relayout(project, view);
    EXPECT_FALSE(scene.clipLayers().value(far).nameLabel.hidden);
    EXPECT_FALSE(scene.clipLayers().value(far).nameLabel.contents.image.isNull());
}

TEST(TimelineScene, AudioClipsTakeTheirColourByAudioTrackPosition)
{
    QList<Track> tracks {make::track(TrackKind::video)};
    for (int i = 0; i < 5; ++i)
        tracks.append(make::track(TrackKind::audio, {make::clip(0, 1)}));
    const Project project = make::project(tracks);
    TimelineScene scene;
    scene.relayout(project, viewOf(800));
    // The colour goes by the place among the audio tracks, not by the track's index: the video
    // track at index 0 is not counted. There are four colours, so the fifth audio track begins
    // again with the first.
    const QList<QColor> expected {kit::audioLane(0), kit::audioLane(1), kit::audioLane(2), kit::audioLane(3),
                                  kit::audioLane(0)};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(scene.clipLayers().value(project.tracks[i + 1].clips[0].id).container.background,
                  expected[i]);
        // The function takes the index in the project and must agree with what the layout pass
        // used.
        EXPECT_EQ(audioColor(i + 1, project), expected[i]);
    }
}

TEST(TimelineScene, RecordsAreKeptByIdReplacedOnAnotherKindAndDroppedWhenGone)
{
    Project project
        = make::project({make::track(TrackKind::text, {make::text(0, 3, QStringLiteral("Title"))}),
                         make::track(TrackKind::video), make::track(TrackKind::audio)});
    const QUuid id = project.tracks[0].clips[0].id;
    TimelineScene scene;
    SceneView view = viewOf(800);
    view.selection = id;
    scene.relayout(project, view);
    // Remembers the bitmap's key. If the same key is found after the move, the label was kept and
    // not drawn again.
    const qint64 label = scene.clipLayers().value(id).nameLabel.contents.image.cacheKey();
    EXPECT_FALSE(scene.clipLayers().value(id).border.hidden);
    project.tracks[0].clips[0].timelineStart = 2;
    scene.relayout(project, view);
    // Two seconds at 80 points, after the inset. Just the place changed, so the record and its
    // bitmap carry over.
    EXPECT_EQ(scene.clipLayers().value(id).container.frame.left(), 16 + 160);
    EXPECT_EQ(scene.clipLayers().value(id).nameLabel.contents.image.cacheKey(), label);
    // Moved to a track of another kind (a hand-edited file can hold that): a new record.
    project.tracks[2].clips.append(project.tracks[0].clips.takeFirst());
    scene.relayout(project, view);
    ASSERT_TRUE(scene.clipLayers().contains(id));
    // A record is built for one kind, so its old parts would not fit an audio clip. The id is the
    // same, and the new kind shows that the record was replaced.
    EXPECT_EQ(scene.clipLayers().value(id).kind, TrackKind::audio);
    // Moved between tracks of one kind, whichever is laid out first: kept.
    project.tracks[1].kind = TrackKind::audio;
    // This pass settles the track's new kind, so the move after it is between two audio tracks and
    // nothing else changes.
    scene.relayout(project, view);
    // The clip moves to the track laid out earlier. When the pass comes to the track it left, the
    // clip is missing there, and the record must not be dropped for that.
    project.tracks[1].clips.append(project.tracks[2].clips.takeFirst());
    scene.relayout(project, view);
    ASSERT_TRUE(scene.clipLayers().contains(id));
    // Now no track holds the clip, and the record has to go.
    project.tracks[1].clips.clear();
    scene.relayout(project, view);
    EXPECT_TRUE(scene.clipLayers().isEmpty());
    project.tracks.removeFirst();
    scene.relayout(project, view);
    // Track records follow their tracks in the same way; the two that remain are empty and still
    // have one each.
    EXPECT_EQ(scene.trackLayers().size(), 2);
}

TEST(TimelineScene, SelectionRefreshShowsOneClipsOutlineAndHandles)
{
    const Project project
        = make::project({make::track(TrackKind::video, {make::clip(0, 1), make::clip(2, 1)})});
    const QUuid first = project.tracks[0].clips[0].id;
    const QUuid second = project.tracks[0].clips[1].id;
    TimelineScene scene;
    SceneView view = viewOf(800);
    scene.relayout(project, view);
    // The outline and both handles have to show together. A clip with only some of them counts as
    // not shown.
    const auto shown = [&](const QUuid &id) {
        const ClipLayers layers = scene.clipLayers().value(id);
        return !layers.border.hidden && !layers.leftHandle.hidden && !layers.rightHandle.hidden;
    };
    view.selection = first;
    scene.refreshSelection(view);
    EXPECT_TRUE(shown(first));
    EXPECT_FALSE(shown(second));
    view.selection = second;
    // The refresh has to hide the old selection as well as show the new one, without a layout pass
    // in between.
    scene.refreshSelection(view);
    EXPECT_FALSE(shown(first));
    EXPECT_TRUE(shown(second));
}

TEST(TimelineScene, OverlappingClipsAreAllFoundWhereTheyMeetTheView)
{
    const Project project = make::project(
        {make::track(TrackKind::video, {make::clip(0, 100), make::clip(1, 1), make::clip(50, 1)})});
    TimelineScene scene;
    scene.relayout(project, viewOf(800));
    const QUuid track = project.tracks[0].id;
    // The range is in content points. The long clip covers 16 to 8016 and is found although it
    // starts far to the left, which a search by start alone would miss.
    EXPECT_EQ(scene.itemsMeeting(track, 400, 500).size(), 1);
    // The second clip covers 96 to 176 and meets the range along with the long one.
    EXPECT_EQ(scene.itemsMeeting(track, 100, 200).size(), 2);
    // The third clip starts exactly at the range's left end, 4016, and the long one still runs
    // beneath it.
    EXPECT_EQ(scene.itemsMeeting(track, 16 + 50 * 80, 16 + 50 * 80 + 10).size(), 2);
}

// A bar whose text never fits, so that its label takes the full width the bar allows and not the
// width of the text.
CaptionBar longBar(double start, double end)
{
    return make::bar(start, end, QStringLiteral("a caption far longer than its bar"));
}

TEST(CaptionLane, BarsSitInTheirRowAndAreLabelledWhenWideAndInView)
{
    Project project = make::project({make::subtitles(
        QStringLiteral("S"),
        {longBar(0.5, 1), longBar(20, 22), longBar(-1, 0.4), make::bar(2, 4, QStringLiteral("Hi"))})});
    // A copy: the project is edited below, and its storage may move.
    const QList<CaptionBar> bars = project.tracks[0].subtitles->bars;
    TimelineScene scene;
    SceneView view = viewOf(800);
    view.scrollX = 20;
    scene.relayout(project, view);
    const CaptionLayers bar = scene.captionLayers().value(bars[0].id);
    // Half a second in is 16 + 40 = 56. The bar is one point narrower than its 40 points of time,
    // and 22 high in a row of 28, which leaves 3 above and below. Its label gets 39 - 8 = 31
    // points.
    EXPECT_EQ(bar.container.frame, QRectF(56, 35, 39, 22));
    EXPECT_EQ(bar.container.opacity, 1);
    EXPECT_FALSE(bar.label.hidden);
    EXPECT_EQ(bar.label.contents.pointSize, QSizeF(31, 22));
    EXPECT_EQ(bar.label.frame.topLeft(), QPointF(5, 0));
    EXPECT_TRUE(scene.captionLayers().value(bars[1].id).label.hidden); // right of the view
    // An empty key says that no label has been drawn for this bar yet.
    EXPECT_TRUE(scene.captionLayers().value(bars[1].id).labelKey.isEmpty());
    // Starting left of the view, still labelled at its own left edge.
    EXPECT_FALSE(scene.captionLayers().value(bars[2].id).label.hidden);
    // A short text gets a bitmap no wider than it needs.
    const CaptionLayers hi = scene.captionLayers().value(bars[3].id);
    // The bar is about 160 points wide, so the limit of 40 shows that the bitmap follows the text,
    // and the next check that the text is not cut.
    EXPECT_LT(hi.label.contents.pointSize.width(), 40);
    EXPECT_GE(hi.label.contents.pointSize.width(), BadgeRenderer::labelTextWidth(QStringLiteral("Hi")));

    // Shows content from 1600 on. The bar at 1616 comes into view and gets its label, while the
    // first bar, now far to the left, has its label hidden again.
    view.scrollX = 20 * 80;
    scene.relayout(project, view);
    EXPECT_FALSE(scene.captionLayers().value(bars[1].id).label.hidden);
    EXPECT_TRUE(scene.captionLayers().value(bars[0].id).label.hidden);

    project.tracks[0].isHidden = true;
    // At 6 points a second the first bar's half second is 3 points, one less as drawn. That is too
    // narrow for a label, even with the bar in view.
    view.pixelsPerSecond = 6;
    view.scrollX = 0;
    scene.relayout(project, view);
    const CaptionLayers narrow = scene.captionLayers().value(bars[0].id);
    EXPECT_EQ(narrow.container.frame.width(), 2);
    EXPECT_TRUE(narrow.label.hidden);
    EXPECT_EQ(narrow.container.opacity, 0.35);
}

TEST(CaptionLane, BarsComeAndGoWithTheirIdsAndLabelsAreRedrawnAfterAScaleChange)
{
    // The second track is of the subtitles kind but was given no subtitles, so the pass also meets
    // a track with no bars to read.
    Project project = make::project({make::subtitles(QStringLiteral("S"), {longBar(0, 1), longBar(1, 2)}),
                                     make::track(TrackKind::subtitles)});
    const QUuid kept = project.tracks[0].subtitles->bars[0].id;
    TimelineScene scene;
    SceneView view = viewOf(800);
    view.selectedCaption = kept;
    scene.relayout(project, view);
    EXPECT_EQ(scene.captionLayers().size(), 2);
    EXPECT_FALSE(scene.captionLayers().value(kept).border.hidden);
    // Kept to compare after the next pass: removing the neighbour must not make this bar's label
    // be drawn again.
    const qint64 label = scene.captionLayers().value(kept).label.contents.image.cacheKey();
    project.tracks[0].subtitles->bars.removeLast();
    scene.relayout(project, view);
    EXPECT_EQ(scene.captionLayers().size(), 1);
    EXPECT_EQ(scene.captionLayers().value(kept).label.contents.image.cacheKey(), label);

    view.backingScale = 1;
    // The drawn labels belong to the old scale. They are reset first, and the layout pass after it
    // draws them at the scale now in the view.
    scene.resetContentsScale();
    scene.relayout(project, view);
    const Badge redrawn = scene.captionLayers().value(kept).label.contents;
    EXPECT_EQ(redrawn.image.devicePixelRatio(), 1);
    scene.relayout(project, view);
    // The redrawn label is kept from here on; a pass with nothing changed does not draw it once
    // more.
    EXPECT_EQ(scene.captionLayers().value(kept).label.contents.image.cacheKey(), redrawn.image.cacheKey());

    // Takes the subtitles away while the track stays, and the remaining bar's record has to go
    // with them.
    project.tracks[0].subtitles.reset();
    scene.relayout(project, view);
    EXPECT_TRUE(scene.captionLayers().isEmpty());
}

TEST(CaptionLane, AHugeCaptionGetsABoundedLabel)
{
    const Project project = make::project(
        {make::subtitles(QStringLiteral("S"), {make::bar(0, 3600, QString(100000, QLatin1Char('x')))})});
    TimelineScene scene;
    // An hour at 400 points a second makes a bar of 1.44 million points, and the text would fill
    // much of it. Without a limit the bitmap would grow with the text.
    scene.relayout(project, viewOf(1920, 400));
    const CaptionLayers bar = scene.captionLayers().value(project.tracks[0].subtitles->bars[0].id);
    EXPECT_FALSE(bar.label.hidden);
    EXPECT_EQ(bar.label.contents.pointSize.width(), BadgeRenderer::maxTileWidth);
    // The limit is in points, and the image has two pixels to each at the view's scale.
    EXPECT_EQ(bar.label.contents.image.width(), int(BadgeRenderer::maxTileWidth * 2));
}

} // namespace
