/*
 * Checks the viewer's zoom, pan and picture against the real widgets. Wheel and pinch events are
 * sent straight to the host, which writes zoom and pan to the viewer state, and the canvas
 * rectangle is then worked out from those stored values. The picture tests load a movie whose grey
 * level tells its frame number, so one pixel shows which frame is on screen. Decoding runs on its
 * own time, so these tests wait for a result instead of reading it at once.
 */
#include "ViewerFixture.h"

#include "editor/state/ViewerState.h"
#include "fixtures/MediaFixtures.h"
#include "media/AssetServices.h"
#include "media/Preview.h"
#include "render/media/AssetStore.h"
#include "viewer/PlayerController.h"

#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QWheelEvent>

#include <cmath>
#include <limits>

namespace {

using ViewerGesturesTest = ViewerTest;

// Deliberately away from the canvas's centre at (500, 400), so that zooming about the centre
// instead of the pointer would be noticed.
const QPointF pointer(600, 300);

// A notched wheel fills in the angle, 120 for one notch, and leaves pixels null; a touchpad gives
// pixels. sendEvent delivers at once, so the state can be read on return.
void wheel(QWidget &host, QPoint angle, QPoint pixels = {}, Qt::KeyboardModifiers modifiers = {})
{
    QWheelEvent event(pointer, host.mapToGlobal(pointer), pixels, angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&host, &event);
}

// The value is a relative change, not a target: 0.5 multiplies the zoom by 1.5.
void pinch(QWidget &host, double magnification)
{
    QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, pointer,
                              pointer, host.mapToGlobal(pointer), magnification, QPointF());
    QApplication::sendEvent(&host, &event);
}

TEST_F(ViewerGesturesTest, theCanvasFollowsTheStoredZoomAndPan)
{
    EXPECT_EQ(host().frameRect(), QRectF(275, 0, 450, 800));
    viewerState(state).setViewerZoom(2, QSizeF(5000, -5000));
    // Unpanned, the 900 x 1600 canvas would start at (50, -400). The pan stops at half the canvas
    // less a quarter of the view: 450 - 250 = 200 across and 800 - 200 = 600 up.
    EXPECT_EQ(host().frameRect(), QRectF(50 + 200, -400 - 600, 900, 1600))
        << "a stored pan far outside is limited";
    Project landscape = state.project();
    landscape.aspect = AspectPreset::landscape;
    commit(landscape);
    EXPECT_EQ(host().canvas().renderSize, QSizeF(1920, 1080));
    // 2000 x 1125 at zoom 2, pushed 750 right and 362.5 up at most.
    EXPECT_EQ(host().frameRect(), QRectF(500 - 1000 + 750, 400 - 562.5 - 362.5, 2000, 1125));
}

TEST_F(ViewerGesturesTest, controlWheelZoomsPlainWheelPansOnlyWhenZoomedIn)
{
    wheel(host(), QPoint(0, 120));
    EXPECT_EQ(viewerState(state).viewerZoom(), 1) << "a plain wheel at zoom 1 does nothing";
    EXPECT_EQ(viewerState(state).viewerPan(), QSizeF(0, 0));

    wheel(host(), QPoint(0, 120), {}, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(viewerState(state).viewerZoom(), 0.9) << "a notch is 10 points: 1 - 0.01 x 10";
    // A thousand notches at once overshoot by far, so the zoom must stop at its largest value, and
    // in the next call at its smallest.
    wheel(host(), QPoint(0, -120 * 1000), {}, Qt::ControlModifier);
    EXPECT_EQ(viewerState(state).viewerZoom(), 8);
    wheel(host(), QPoint(0, 120 * 1000), {}, Qt::ControlModifier);
    EXPECT_EQ(viewerState(state).viewerZoom(), 0.25);

    viewerState(state).setViewerZoom(1.5, QSizeF(0, 0));
    // The pan uses the same notch size as the zoom, 120 to 10 points.
    wheel(host(), QPoint(0, -120));
    EXPECT_EQ(viewerState(state).viewerPan(), QSizeF(0, -10)) << "zoomed in, a plain wheel pans";
    viewerState(state).setViewerZoom(1, QSizeF(0, 0));
    // The same zoom of 1 ignores a notched wheel, so it is the pixel delta that makes this one
    // pan.
    wheel(host(), QPoint(), QPoint(0, 30));
    EXPECT_EQ(viewerState(state).viewerPan(), QSizeF(0, 30)) << "precise deltas pan at zoom 1";
}

TEST_F(ViewerGesturesTest, aPinchKeepsThePointUnderThePointerAndLandingOnOneRecentres)
{
    const QRectF before = host().frameRect();
    pinch(host(), 0.5);
    EXPECT_DOUBLE_EQ(viewerState(state).viewerZoom(), 1.5);
    const QRectF after = host().frameRect();
    // Compares the share of the canvas that lies left of the pointer. Before the pinch it is (600
    // - 275) / 450 = 0.722; at 675 wide the canvas must start at 112.5 to keep it.
    EXPECT_NEAR((pointer.x() - after.x()) / after.width(), (pointer.x() - before.x()) / before.width(), 1e-9);
    EXPECT_NEAR((pointer.y() - after.y()) / after.height(), (pointer.y() - before.y()) / before.height(),
                1e-9);

    // The factor is 1 + (1 / 1.5 - 1), which takes 1.5 back to 1. The pan left by the first pinch
    // has to go to exactly zero.
    pinch(host(), 1.0 / 1.5 - 1);
    EXPECT_EQ(viewerState(state).viewerZoom(), 1);
    EXPECT_EQ(viewerState(state).viewerPan(), QSizeF(0, 0));
    pinch(host(), std::numeric_limits<double>::infinity());
    pinch(host(), std::nan(""));
    EXPECT_EQ(viewerState(state).viewerZoom(), 1) << "values that are not finite change nothing";
    // The factor would be -49, so the zoom has to be limited rather than turn negative.
    pinch(host(), -50);
    EXPECT_EQ(viewerState(state).viewerZoom(), 0.25);
}

// numbered.mp4 shows frame n at n / 10 s with the video level 16 + 7 n.
TEST_F(ViewerGesturesTest, afterASeekTheViewerShowsThatExactFrame)
{
    const MediaAsset movie = loadedmedia::imported(state, QStringLiteral("numbered.mp4"));
    open(make::project({make::track(TrackKind::video, {make::clip(movie.id, 0, 3)})}, {movie}), true);
    MediaPlayer &media = ::preview(state).player.mediaPlayer();
    // The order goes forwards, back and forwards again. Adding 0.05 s aims at the middle of a
    // frame's 0.1 s, so rounding cannot tip the seek into a neighbour.
    for (const int frame : {12, 3, 27}) {
        ::preview(state).seek(frame / 10.0 + 0.05);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return media.shownFrame()
                    && std::abs(media.shownFrame()->time - (frame / 10.0 + 0.05)) < 1e-6;
            },
            60000));
        EXPECT_EQ(host().picture().size(), QSize(450, 800)) << "composed at the canvas's size";
        const QImage shown = host().grab().toImage();
        // Video levels span 219 steps and grey spans 255, so frame 12 gives 84 x 255 / 219, about
        // 98. Neighbouring frames are about 8 apart, so a tolerance of 4 tells them from each
        // other.
        EXPECT_NEAR(qGray(shown.pixel(500, 400)), 7 * frame * 255.0 / 219, 4) << frame;
    }
}

TEST_F(ViewerGesturesTest, theScrubPictureCoversThePlayersOnlyWhileTheStateShowsIt)
{
    const MediaAsset movie = loadedmedia::imported(state, QStringLiteral("numbered.mp4"));
    const LoadedAsset &loaded = *assets(state).find(movie.id);
    const auto grey = [&] { return qGray(host().grab().toImage().pixel(500, 400)); };
    EXPECT_LT(grey(), 8) << "a black canvas with nothing loaded";
    ::preview(state).player.showScrubFrame(loaded, 2.05);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host().isScrubVisible(); }, 60000));
    // 2.05 s lies in frame 20, which is a grey of about 163.
    EXPECT_NEAR(grey(), 7 * 20 * 255.0 / 219, 4);
    ::preview(state).player.showScrubFrame(loaded, 1.05);
    // The scrub picture is already visible here, so visibility says nothing about the new frame;
    // the wait is on the grey itself, about 82 for frame 10.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(grey() - 7 * 10 * 255.0 / 219) < 4; }, 60000))
        << "each scrub frame is shown";
    ::preview(state).player.hideScrubFrame();
    // Hiding takes effect at once, so there is no wait before this check.
    EXPECT_FALSE(host().isScrubVisible());
    EXPECT_LT(grey(), 8);
}

} // namespace
