// Which layers are reduced before drawing, to what size, and where the reduced picture lands: on
// the canvas pixels the whole picture covered, edges rounded to whole pixels.
#include "render/frames/LayerReduction.h"
#include "render/frames/LayerDrawing.h"

#include <gtest/gtest.h>

#include <limits>

using Layer = av::CompositorInstruction::Layer;

namespace {

// `reduced` keeps the stored picture's orientation, while `covered` is in the canvas's. A 1920 x
// 1080 picture turned a quarter onto a 540 x 960 canvas reduces to 960 x 540 and covers 540 x 960.
// Rows that are not reduced leave `covered` empty, as the test returns before reading it.
struct LayerReductionCase
{
    const char *name;
    // Maps stored pixels into the kRender space; the scale down to `canvas` comes on top of it.
    QTransform transform;
    QSize stored;
    QSize canvas;
    // The size the picture is scaled to; `stored` when the layer is drawn as before.
    QSize reduced;
    // The canvas pixels the reduced picture covers.
    QRect covered;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const LayerReductionCase &row, std::ostream *out)
{
    *out << row.name;
}

class LayerReductionTest : public ::testing::TestWithParam<LayerReductionCase>
{
};

// Shared by all rows, so a smaller canvas stands for the same composition drawn smaller: 270 x 480
// is a quarter of it each way.
const QSizeF kRender(1080, 1920);

// Qt applies the left factor first, so `top` is in render units and is not scaled. fitted(0.5625,
// 656.25) puts a 1920 x 1080 picture at 1080 x 607.5, from 656.25 down to 1263.75.
QTransform fitted(double scale, double top)
{
    return QTransform::fromScale(scale, scale) * QTransform::fromTranslate(0, top);
}

TEST_P(LayerReductionTest, reducesAxisAlignedShrunkLayersOntoWholePixels)
{
    const LayerReductionCase &row = GetParam();
    const Layer layer {1, row.transform, std::nullopt, 1};
    const QSize reduced = LayerReduction::reducedSize(layer, row.stored, kRender, row.canvas);
    EXPECT_EQ(reduced, row.reduced);
    // An unchanged size means the layer is drawn as it was, so there is no reduced picture to
    // place.
    if (reduced == row.stored)
        return;
    const Layer drawn = LayerReduction::forReduced(layer, row.stored, reduced, kRender, row.canvas);
    // The layer returned takes reduced pixels, not stored ones, to render space. Adding the canvas
    // transform gives the place where they land, so the rectangle mapped next must have the
    // reduced size.
    const QTransform onCanvas = drawn.transform * LayerDrawing::canvasTransform(kRender, row.canvas);
    const QRectF lands = onCanvas.mapRect(QRectF(QPointF(0, 0), QSizeF(reduced)));
    EXPECT_NEAR(lands.left(), row.covered.left(), 1e-9);
    EXPECT_NEAR(lands.top(), row.covered.top(), 1e-9);
    EXPECT_NEAR(lands.width(), row.covered.width(), 1e-9);
    EXPECT_NEAR(lands.height(), row.covered.height(), 1e-9);
    // Pixel for pixel: one reduced pixel is one canvas pixel.
    EXPECT_NEAR(std::abs(onCanvas.m11()) + std::abs(onCanvas.m12()), 1, 1e-9);
    // A quarter turn moves the scale into m12 and m21 and leaves m11 and m22 at 0, and mirroring
    // makes it negative. The sum of absolute values reads the scale in all these cases.
    EXPECT_NEAR(std::abs(onCanvas.m21()) + std::abs(onCanvas.m22()), 1, 1e-9);
}

// A phone's recording, stored 1920 x 1080, turned a quarter clockwise into the portrait canvas.
const QTransform kTurned(0, 1, -1, 0, 1080, 0);

// Edges are rounded, not sizes. In the first row 656.25 and 1263.75 become 656 and 1264, so the
// height is 608. The inset's top and bottom, 100.7 and 1060.7, become 101 and 1061, which keeps
// 960. A picture half a pixel high from 960.2 to 960.7 still gets row 960, but one from 960.1 to
// 960.4 has both edges at 960, leaving no height, so it stays at its stored size.
INSTANTIATE_TEST_SUITE_P(
    LayerReduction, LayerReductionTest,
    ::testing::Values(
        LayerReductionCase {"landscapeFittedIntoPortrait",
                            fitted(0.5625, 656.25),
                            {1920, 1080},
                            {1080, 1920},
                            {1080, 608},
                            {0, 656, 1080, 608}},
        LayerReductionCase {"fourKFittedIntoAStill",
                            fitted(0.28125, 656.25),
                            {3840, 2160},
                            {270, 480},
                            {270, 152},
                            {0, 164, 270, 152}},
        LayerReductionCase {"halfSizeInset",
                            fitted(0.5, 0) * QTransform::fromTranslate(270.3, 100.7),
                            {1080, 1920},
                            {1080, 1920},
                            {540, 960},
                            {270, 101, 540, 960}},
        LayerReductionCase {"turnedRecordingInAHalfSizeStill",
                            kTurned,
                            {1920, 1080},
                            {540, 960},
                            {960, 540},
                            {0, 0, 540, 960}},
        LayerReductionCase {"mirrored",
                            QTransform(-0.5, 0, 0, 0.5, 540, 0),
                            {1080, 1920},
                            {1080, 1920},
                            {540, 960},
                            {0, 0, 540, 960}},
        LayerReductionCase {"shownAtItsSize", QTransform(), {1080, 1920}, {1080, 1920}, {1080, 1920}, {}},
        LayerReductionCase {"turnedAtItsSize", kTurned, {1920, 1080}, {1080, 1920}, {1920, 1080}, {}},
        LayerReductionCase {"enlarged", fitted(2, 0), {540, 960}, {1080, 1920}, {540, 960}, {}},
        LayerReductionCase {"shrunkOneWayStretchedTheOther",
                            QTransform::fromScale(0.5, 2),
                            {1080, 960},
                            {1080, 1920},
                            {1080, 960},
                            {}},
        LayerReductionCase {"turnedByThirtyDegrees",
                            QTransform().rotate(30).scale(0.5, 0.5),
                            {1920, 1080},
                            {1080, 1920},
                            {1920, 1080},
                            {}},
        LayerReductionCase {
            "shrunkBelowAPixel", fitted(1e-4, 960), {1920, 1080}, {1080, 1920}, {1920, 1080}, {}},
        LayerReductionCase {
            "onePixelHigh", fitted(0.5, 960), {1920, 1}, {1080, 1920}, {960, 1}, {0, 960, 960, 1}},
        LayerReductionCase {
            "halfAPixelHigh", fitted(0.5, 960.2), {1920, 1}, {1080, 1920}, {960, 1}, {0, 960, 960, 1}},
        LayerReductionCase {
            "coveringNoWholePixelRow", fitted(0.3, 960.1), {1920, 1}, {1080, 1920}, {1920, 1}, {}},
        LayerReductionCase {
            "oddSized", fitted(0.5, 0), {1921, 1081}, {1080, 1920}, {961, 541}, {0, 0, 961, 541}},
        // Beyond any canvas, where whole pixel counts overflow: drawn as before, which shows nothing.
        LayerReductionCase {
            "movedOutOfAllReach", fitted(0.5, 1e306), {1920, 1080}, {1080, 1920}, {1920, 1080}, {}},
        LayerReductionCase {"movedToInfinity",
                            fitted(0.5, std::numeric_limits<double>::infinity()),
                            {1920, 1080},
                            {1080, 1920},
                            {1920, 1080},
                            {}}),
    [](const ::testing::TestParamInfo<LayerReductionCase> &info) { return std::string(info.param.name); });

// The crop is in picture pixels, so it must be scaled by the same factors as the picture, or it
// would select a different part of the smaller one.
TEST(LayerReductionCrop, theCropShrinksWithThePicture)
{
    // The right half of a landscape picture, fitted across the portrait canvas.
    const Layer layer {1, fitted(1.125, 352.5) * QTransform::fromTranslate(-1080, 0),
                       QRectF(960, 0, 960, 1080), 0.5};
    // On this half-size canvas the whole picture is 1080 wide, from -540 to 540, and runs from
    // 176.25 to 783.75, rounded to 176 and 784. The size covers the whole picture, not just the
    // cropped half: 1080 x 608.
    const QSize reduced = LayerReduction::reducedSize(layer, {1920, 1080}, kRender, {540, 960});
    ASSERT_EQ(reduced, QSize(1080, 608));
    const Layer drawn = LayerReduction::forReduced(layer, {1920, 1080}, reduced, kRender, {540, 960});
    // Stops the test here if the crop was lost, since the next lines dereference it.
    ASSERT_TRUE(drawn.cropRect);
    // Across, the factor is 1080 / 1920, so the left edge and the width go from 960 to 540. Down,
    // it is 608 / 1080, so the full height of 1080 becomes 608.
    EXPECT_NEAR(drawn.cropRect->left(), 540, 1e-9);
    EXPECT_NEAR(drawn.cropRect->width(), 540, 1e-9);
    EXPECT_NEAR(drawn.cropRect->height(), 608, 1e-9);
    EXPECT_EQ(drawn.opacity, 0.5f);
}

} // namespace
