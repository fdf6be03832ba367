/*
 * Sends mouse and wheel events to the handles around a selected clip and reads the result from the
 * clip's transform and the list of steps. The overlay's subject() decides whether there are
 * handles at all: it is empty when the clip cannot be framed or is not on screen. A drag changes
 * the transform while it moves, and its release leaves one step. Positions are in view
 * coordinates, with the canvas at x 275 and 450 x 800 in size, so a drag distance divided by 450
 * gives the horizontal offset.
 */
#include "ViewerFixture.h"

#include "editor/state/ViewerState.h"
#include "media/Preview.h"
#include "media/clips/ClipCommands.h"
#include "viewer/widgets/TransformOverlayView.h"

#include <QApplication>
#include <QWheelEvent>

namespace {

using FramingHandlesTest = ViewerTest;

// The 16:9 clip fitted into the canvas: 450 x 253.125 around the view's centre.
const QPointF clipCentre(500, 400);
// The bottom right corner: half the width, 225, to the right of the centre, and half of 450 * 9 /
// 16 = 253.125 below it.
const QPointF clipCorner(725, 400 + 253.125 / 2);

TEST_F(FramingHandlesTest, handlesShowOnlyWhileTheSelectedClipIsOnScreenAndLoaded)
{
    const Clip clip = openSelectedMovie();
    const TransformOverlayView &overlay = host().overlay();
    ASSERT_TRUE(overlay.subject());
    EXPECT_EQ(overlay.subject()->orientedSize, QSizeF(320, 180));
    EXPECT_EQ(overlay.subject()->renderSize, QSizeF(1080, 1920));
    ::preview(state).seek(2);
    EXPECT_FALSE(overlay.subject()) << "the clip ends at the playhead";
    ::preview(state).seek(1.5);
    EXPECT_TRUE(overlay.subject());
    state.select(std::nullopt);
    EXPECT_FALSE(overlay.subject());

    // The project made here lists no media for this clip, so it can be selected but has no picture
    // to frame.
    const Clip unloaded = make::clip(0, 2);
    open(make::project({make::track(TrackKind::video, {unloaded})}));
    state.select(unloaded.id);
    EXPECT_FALSE(overlay.subject()) << "media that is not loaded";
}

// A clip that cannot be framed (its track locked) or is not in the picture (its track hidden)
// gets no handles; they come back with the track unlocked and shown.
TEST_F(FramingHandlesTest, aClipOnALockedOrHiddenTrackHasNoHandles)
{
    openSelectedMovie();
    const Project open = state.project();
    const TransformOverlayView &overlay = host().overlay();
    const struct
    {
        const char *name;
        void (*apply)(Track &);
    } cases[] = {{"locked", [](Track &track) { track.isLocked = true; }},
                 {"hidden", [](Track &track) { track.isHidden = true; }}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Each case starts from the untouched project, so the lock does not carry over into the
        // hidden case.
        Project changed = open;
        row.apply(changed.tracks.first());
        state.commitEdit(changed, QStringLiteral("Track"));
        // The selection survives the edit, so the missing handles come from the track's flag and
        // not from a lost selection.
        ASSERT_TRUE(state.selectedVideoClip());
        EXPECT_FALSE(overlay.subject());
        state.commitEdit(open, QStringLiteral("Track"));
        EXPECT_TRUE(overlay.subject());
    }
}

// A portrait clip fills the 9:16 canvas at Fit, so its corners and its top and bottom edges lie on
// the view's edge: every handle is still drawn whole inside the view, in either mode.
TEST_F(FramingHandlesTest, handlesOnTheViewsEdgeAreDrawnWhole)
{
    const MediaAsset movie = loadedmedia::imported(state, QStringLiteral("portrait.mp4"));
    const Clip clip = make::clip(movie.id, 0, 2);
    open(make::project({make::track(TrackKind::video, {clip})}, {movie}));
    state.select(clip.id);
    ::preview(state).seek(1);
    TransformOverlayView &overlay = host().overlay();
    ASSERT_TRUE(overlay.subject());
    ASSERT_EQ(host().frameRect(), QRectF(275, 0, 450, 800));
    for (const bool cropMode : {false, true}) {
        SCOPED_TRACE(cropMode ? "crop mode" : "framing");
        viewerState(state).cropMode.set(cropMode);
        const QImage drawn = overlay.grab().toImage();
        const QList<QRectF> squares = overlay.handleRects();
        // Checked before the loop, which would pass without testing anything on an empty list.
        ASSERT_EQ(squares.size(), 4);
        for (const QRectF &square : squares) {
            EXPECT_TRUE(QRectF(overlay.rect()).contains(square)) << square.x() << ", " << square.y();
            // Filled white where it stands, both halves of it.
            for (const QPointF inside : {square.center() - QPointF(0, 2), square.center() + QPointF(0, 2)})
                EXPECT_EQ(drawn.pixelColor(inside.toPoint()), QColor(Qt::white))
                    << inside.x() << ", " << inside.y();
        }
    }
}

TEST_F(FramingHandlesTest, aMoveIsOneStepAndSnapsItsCentreWithAGuide)
{
    const Clip clip = openSelectedMovie();
    press(clipCentre);
    moveTo(clipCentre + QPointF(60, 90));
    EXPECT_NEAR(clipNamed(clip.id).transform.offsetX, 60.0 / 450, 1e-12) << "a live edit";
    // Five and six pixels off the centre are close enough to snap on both axes. The transform
    // returns to its default because a move counts from the press point and is not added to the
    // earlier 60 and 90.
    moveTo(clipCentre + QPointF(5, -6));
    EXPECT_TRUE(host().overlay().snaps().x && host().overlay().snaps().y);
    EXPECT_EQ(clipNamed(clip.id).transform, ClipTransform {});
    moveTo(clipCentre + QPointF(40, 0));
    release(clipCentre + QPointF(40, 0));
    EXPECT_NEAR(clipNamed(clip.id).transform.offsetX, 40.0 / 450, 1e-12);
    // The three moves between press and release make a single step.
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Transform Clip")});

    // A press without movement reports the framing unchanged and leaves no step.
    press(clipCentre);
    release(clipCentre);
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Transform Clip")});
}

TEST_F(FramingHandlesTest, edgesCropInCropModeAndCornersScaleToFill)
{
    const Clip clip = openSelectedMovie();
    viewerState(state).cropMode.set(true);
    EXPECT_TRUE(host().overlay().cropMode());
    const QPointF bottomEdge(500, 400 + 253.125 / 2);
    drag(bottomEdge, bottomEdge - QPointF(0, 25));
    // 25 of the picture's 253.125 pixels is a crop of about 0.099; the tolerance of 0.005 allows a
    // little over one pixel.
    EXPECT_NEAR(clipNamed(clip.id).transform.cropBottom, 25 / 253.125, 0.005);
    // The handle has moved up with the crop, so the next drag has to take hold 25 pixels higher.
    // Its 2000 pixels go far beyond the picture and run into the limit of 0.45.
    const QPointF croppedEdge = bottomEdge - QPointF(0, 25);
    drag(croppedEdge, croppedEdge - QPointF(0, 2000));
    EXPECT_EQ(clipNamed(clip.id).transform.cropBottom, 0.45) << "crops stop at their limit";
    EXPECT_EQ(clipNamed(clip.id).transform.scale, 1) << "an edge does not scale";

    // Out of crop mode, dragging a corner out to about 3.1 times its distance from the centre
    // snaps to fill: the 16:9 picture covers the 9:16 canvas.
    viewerState(state).cropMode.set(false);
    ClipTransform uncropped = clipNamed(clip.id).transform;
    // Without the crop the picture has its full height again, so its corner is back at clipCorner
    // for the drag below.
    uncropped.cropBottom = 0;
    setSelectedTransform(state, uncropped, false);
    drag(clipCorner, clipCentre + (clipCorner - clipCentre) * 3.1);
    // Scale 1 is the fitted size, so fill is the ratio of the two fits: 1920 / 180 = 10.667 by
    // height over 1080 / 320 = 3.375 by width, about 3.16. An unsnapped drag would stop at 3.1.
    EXPECT_NEAR(clipNamed(clip.id).transform.scale, (1920.0 / 180) / (1080.0 / 320), 1e-12);
    // Two crop drags, the reset of the crop and the corner drag.
    EXPECT_EQ(steps().size(), 4);
}

TEST_F(FramingHandlesTest, aGestureWhoseClipWentEndsQuietly)
{
    const Clip clip = openSelectedMovie();
    press(clipCentre);
    moveTo(clipCentre + QPointF(30, 30));
    // The clip is removed between press and release, as another edit could do. The move and
    // release that follow find no subject: they must end the drag without bringing the clip back.
    Project without = state.project();
    without.tracks[0].clips.clear();
    state.commitEdit(without, QStringLiteral("Remove"), std::nullopt, false);
    EXPECT_FALSE(host().overlay().subject());
    moveTo(clipCentre + QPointF(60, 60));
    release(clipCentre + QPointF(60, 60));
    EXPECT_FALSE(host().overlay().isDragging());
    EXPECT_FALSE(state.project().locate(clip.id));
}

TEST_F(FramingHandlesTest, altWheelStepsScaleTheClipEachAStepOfItsOwn)
{
    const Clip clip = openSelectedMovie();
    for (int i = 0; i < 2; ++i) {
        // A vertical angle delta of 120 is one notch of a common wheel. Here -120 with Alt held
        // enlarges the clip by 1.1, so two notches multiply to 1.21, and each leaves its own step.
        QWheelEvent wheel(clipCentre, preview.mapToGlobal(clipCentre), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::AltModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&host(), &wheel);
    }
    EXPECT_NEAR(clipNamed(clip.id).transform.scale, 1.1 * 1.1, 1e-12);
    EXPECT_EQ(steps(), (QStringList {QStringLiteral("Transform Clip"), QStringLiteral("Transform Clip")}));
    EXPECT_EQ(viewerState(state).viewerZoom(), 1) << "the viewer does not zoom";
}

} // namespace
