/*
 * Checks the geometry that places a clip on the canvas and turns pointer drags into a new
 * transform. The tests work in view points on one fixed canvas rectangle, while offsets and crops
 * are stored as fractions, so most expected values are a distance divided by 450 or 800. A drag
 * runs in two stages: a press decides what is held, then a step computes the transform and reports
 * which snaps took hold.
 */
#include "viewer/FramingGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace FramingGeometry;

// A 16:9 picture on the 9:16 canvas, shown 450 x 800 at x 275.
const QRectF frame(275, 0, 450, 800);

Subject landscape(ClipTransform transform = {})
{
    return Subject {QSizeF(1080, 1920), QSizeF(1920, 1080), transform};
}

// Presses at `from` and makes a single step to `to`. A press that takes hold of nothing fails the
// test but still returns the unchanged transform, since a function with a return value cannot use
// ASSERT.
ClipTransform dragged(const Subject &subject, bool cropMode, QPointF from, QPointF to, Snaps &snaps)
{
    const std::optional<Drag> drag = Drag::pressed(from, subject, frame, cropMode);
    EXPECT_TRUE(drag) << from.x() << "," << from.y();
    return drag ? drag->step(to, subject, frame, snaps) : subject.transform;
}

TEST(FramingGeometry, theClipShowsFittedScaledOffsetAndCropped)
{
    struct Case
    {
        ClipTransform transform;
        QRectF shown;
    };
    // Fitting 1920 x 1080 to a width of 450 gives a height of 253.125, centred at (800 - 253.125)
    // / 2 = 273.4375. An offset of 0.1 moves the clip 45 points, a tenth of the canvas width, and
    // crops cut fractions off the shown size: 253.125 x 0.8 = 202.5.
    const Case cases[] = {
        {{}, QRectF(275, 273.4375, 450, 253.125)},
        {{.scale = 2, .offsetX = 0.1}, QRectF(275 - 225 + 45, 146.875, 900, 506.25)},
        {{.cropLeft = 0.1, .cropBottom = 0.2}, QRectF(275 + 45, 273.4375, 405, 202.5)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(displayedRect(landscape(), c.transform, frame), c.shown);
    // Fill is the scale at which the fitted height covers the canvas: 800 / 253.125 = 3.1605.
    EXPECT_NEAR(fillScale(landscape()), 3.1605, 1e-4);

    // A picture without area covers the canvas, and its scale only snaps to 1.
    const Subject blank {QSizeF(1080, 1920), QSizeF(0, 1080), {}};
    EXPECT_EQ(displayedRect(blank, {}, frame), frame);
    EXPECT_EQ(fillScale(blank), 1);
}

TEST(FramingGeometry, handlesAreCornersOrEdgesByModeAndReachFivePointsBeyond)
{
    const QRectF shown = displayedRect(landscape(), {}, frame);
    const QPointF corner = shown.topLeft();
    EXPECT_EQ(handleAt(corner - QPointF(7, 7), shown, false), Handle::topLeft);
    EXPECT_EQ(handleAt(corner - QPointF(10, 10), shown, false), std::nullopt);
    EXPECT_EQ(handleAt(corner, shown, true), std::nullopt) << "no corners in crop mode";
    EXPECT_EQ(handleAt(QPointF(shown.center().x(), shown.bottom() + 6), shown, true), Handle::bottom);
    EXPECT_EQ(handleAt(QPointF(shown.center().x(), shown.bottom()), shown, false), std::nullopt)
        << "no edges outside crop mode";
    EXPECT_FALSE(Drag::pressed(QPointF(500, 700), landscape(), frame, false))
        << "a press on the canvas outside the clip starts nothing";
}

TEST(FramingGeometry, scalingSnapsToFitAndFillAndKeepsItsLimits)
{
    const Subject subject = landscape();
    const QRectF shown = displayedRect(subject, {}, frame);
    const QPointF c = shown.center(), corner = shown.bottomRight();
    struct Case
    {
        double distance;
        double scale;
        bool snapped;
    };
    // The pointer's distance from the centre, relative to the corner's, is the new scale. Near 1
    // or fill it snaps; limiting to 0.05 and 8 does not count as a snap.
    const double fill = fillScale(subject);
    for (const Case &c_ : {Case {0.97, 1, true}, Case {1.03, 1, true}, Case {1.2, 1.2, false},
                           Case {fill * 0.97, fill, true}, Case {100, 8, false}, Case {0, 0.05, false}}) {
        Snaps snaps;
        const ClipTransform t = dragged(subject, false, corner, c + (corner - c) * c_.distance, snaps);
        EXPECT_NEAR(t.scale, c_.scale, 1e-9) << c_.distance;
        EXPECT_EQ(snaps.scale, c_.snapped) << c_.distance;
    }
}

TEST(FramingGeometry, movesSnapTheCentreWithAGuideAndEdgesWithout)
{
    const Subject subject = landscape({.scale = 0.5});
    const QPointF inside = displayedRect(subject, subject.transform, frame).center();
    Snaps snaps;
    ClipTransform t = dragged(subject, false, inside, inside + QPointF(7, -7.5), snaps);
    EXPECT_EQ(t.offsetX, 0);
    EXPECT_EQ(t.offsetY, 0);
    EXPECT_TRUE(snaps.x && snaps.y);

    // Within 8 points of the canvas's left edge the clip's edge lands on it, without a guide.
    const double toEdge = 450.0 / 2 - 225.0 / 2;
    // `snaps` is still true from the first drag, so the step has to clear it.
    t = dragged(subject, false, inside, inside + QPointF(-toEdge + 5, 40), snaps);
    EXPECT_DOUBLE_EQ(displayedRect(subject, t, frame).left(), frame.left());
    EXPECT_FALSE(snaps.x);
    EXPECT_NEAR(t.offsetY, 40.0 / 800, 1e-12);
}

TEST(FramingGeometry, cropDragsFollowTheUncroppedWidthAndStopAtTheLimit)
{
    const Subject subject = landscape({.cropLeft = 0.1});
    const QRectF shown = displayedRect(subject, subject.transform, frame);
    const QPointF leftEdge(shown.left(), shown.center().y());
    Snaps snaps;
    // 45 points are 0.1 of the uncropped 450; measured against the cropped 405 they would give
    // 0.111.
    EXPECT_NEAR(dragged(subject, true, leftEdge, leftEdge + QPointF(45, 0), snaps).cropLeft, 0.2, 1e-12);
    EXPECT_EQ(dragged(subject, true, leftEdge, leftEdge + QPointF(225, 0), snaps).cropLeft, 0.45);
    EXPECT_EQ(dragged(subject, true, leftEdge, leftEdge - QPointF(900, 0), snaps).cropLeft, 0);
}

} // namespace
