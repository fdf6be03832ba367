#include "viewer/ViewerCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

ViewerCanvas portraitIn(double width, double height, double zoom = 1, QSizeF pan = QSizeF(0, 0))
{
    return ViewerCanvas {QRectF(0, 0, width, height), QSizeF(1080, 1920), zoom, pan};
}

TEST(ViewerCanvas, fitsZoomsAndLimitsThePan)
{
    struct Case
    {
        double width, height, zoom;
        QSizeF pan;
        QRectF frame;
    };
    const Case cases[] = {
        // Fitted, centred, touching the view on one axis.
        {1000, 800, 1, QSizeF(0, 0), QRectF(275, 0, 450, 800)},
        // At zoom 2 the pan reaches 200 across and 600 down, no further.
        {1000, 800, 2, {5000, -5000}, QRectF(50 + 200, -400 - 600, 900, 1600)},
        {1000, 800, 2, {-150, 300}, QRectF(50 - 150, -400 + 300, 900, 1600)},
        // A canvas at most half the view's width cannot move across; down it moves 200.
        {2000, 800, 1, {300, 300}, QRectF(775, 200, 450, 800)},
        // A view without area shows a canvas without area where it would be.
        {0, 0, 1, {40, 40}, QRectF(0, 0, 0, 0)},
    };
    for (const Case &c : cases) {
        const ViewerCanvas canvas = portraitIn(c.width, c.height, c.zoom, c.pan);
        EXPECT_EQ(canvas.frameRect(), c.frame) << c.width << "x" << c.height << " zoom " << c.zoom;
    }
}

TEST(ViewerCanvas, aCanvasWithoutAreaFillsTheView)
{
    ViewerCanvas canvas = portraitIn(1000, 800);
    canvas.renderSize = QSizeF(0, 1920);
    EXPECT_EQ(canvas.frameRect(), QRectF(0, 0, 1000, 800));
}

TEST(ViewerCanvas, zoomKeepsThePointUnderThePointerAndStopsAtItsLimits)
{
    const ViewerCanvas canvas = portraitIn(1000, 800, 2);
    const QPointF pointer(620, 300);
    const QRectF before = canvas.frameRect();
    const std::optional<ViewerChange> change = canvas.zoomedBy(1.5, pointer);
    ASSERT_TRUE(change);
    EXPECT_DOUBLE_EQ(change->zoom, 3);
    ViewerCanvas after = canvas;
    after.zoom = change->zoom;
    after.pan = change->pan;
    const QRectF frame = after.frameRect();
    // The same fraction of the canvas lies under the pointer.
    EXPECT_NEAR((pointer.x() - frame.x()) / frame.width(), (pointer.x() - before.x()) / before.width(),
                1e-12);
    EXPECT_NEAR((pointer.y() - frame.y()) / frame.height(), (pointer.y() - before.y()) / before.height(),
                1e-12);

    struct Case
    {
        double zoom, factor, expected;
    };
    for (const Case &c : {Case {1, 0.9, 0.9}, Case {0.3, 0.5, 0.25}, Case {6, 2, 8}, Case {1, -3, 0.25},
                          Case {4, 1e300, 8}, Case {2, 0.5, 1}}) {
        const std::optional<ViewerChange> zoomed
            = portraitIn(1000, 800, c.zoom, {120, 80}).zoomedBy(c.factor, pointer);
        ASSERT_TRUE(zoomed);
        EXPECT_DOUBLE_EQ(zoomed->zoom, c.expected) << c.zoom << " by " << c.factor;
        if (c.expected == 1)
            EXPECT_EQ(zoomed->pan, QSizeF(0, 0)) << "zoom 1 recentres";
    }
}

TEST(ViewerCanvas, valuesThatAreNotFiniteAskForNothing)
{
    const ViewerCanvas canvas = portraitIn(1000, 800, 2);
    EXPECT_FALSE(canvas.zoomedBy(std::nan(""), QPointF(1, 1)));
    EXPECT_FALSE(canvas.zoomedBy(inf, QPointF(1, 1)));
    EXPECT_FALSE(canvas.zoomedBy(2, QPointF(inf, 1)));
    EXPECT_FALSE(canvas.pannedBy(QSizeF(std::nan(""), 0)));
    const std::optional<ViewerChange> far = canvas.pannedBy(QSizeF(1e12, -1e12));
    ASSERT_TRUE(far);
    EXPECT_EQ(far->pan, QSizeF(200, -600));
    // A stored pan that is not finite shows the canvas centred.
    EXPECT_EQ(portraitIn(1000, 800, 2, QSizeF(std::nan(""), inf)).frameRect(), QRectF(50, -400, 900, 1600));
}

} // namespace
