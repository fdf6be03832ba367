/*
 * Renders the overlays into images and measures where the pixels land, so the tests judge the
 * picture itself. drawnBounds finds the box around the drawn pixels, and drawnCentreIn turns its
 * centre into fractions of the canvas, which lets one text be compared across zooms. The fixture
 * tests open a project, then move the playhead, the zoom or the guide switches and draw again. The
 * last test uses the item views alone, without a session. Guide switches are not part of an
 * overlay, so the fixture's destructor turns them off.
 */
#include "viewer/widgets/CaptionPreviewOverlay.h"
#include "ViewerSession.h"
#include "editor/state/ViewerState.h"
#include "fixtures/EditorFixture.h"
#include "media/Preview.h"
#include "render/widgets/PlacedImageView.h"
#include "viewer/GuideSwitches.h"

#include <QImage>

namespace {

// The rectangle of every pixel a view draws, on a transparent ground; empty when it draws none.
QRect drawnBounds(QWidget &view)
{
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the ground transparent, so an alpha above 0
    // marks what the widgets painted.
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) > 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Where in the canvas, as fractions, the drawn pixels are centred.
QPointF drawnCentreIn(QWidget &view, const QRectF &canvas)
{
    // Converted to QRectF first, because the centre of a QRect is rounded to whole pixels.
    const QPointF centre = QRectF(drawnBounds(view)).center();
    return {(centre.x() - canvas.x()) / canvas.width(), (centre.y() - canvas.y()) / canvas.height()};
}

TextOverlay words(const QString &text, double x, double y)
{
    return TextOverlay {text, CaptionStyle::textPresets().first(), x, y};
}

struct CaptionPreviewOverlayTest : EditorTestOf<ViewerSession>
{
    CaptionPreviewOverlay overlay {state};

    CaptionPreviewOverlayTest()
    {
        overlay.resize(1000, 800);
        overlay.show();
    }
    ~CaptionPreviewOverlayTest() override { GuideSwitches::setAll(false); }
};

TEST_F(CaptionPreviewOverlayTest, textsStayGluedToThePictureUnderZoomAndPan)
{
    open(make::project(
        {make::track(TrackKind::text, {make::text(0, 5, words(QStringLiteral("Glued"), 0.3, 0.6))})}));
    EXPECT_TRUE(drawnBounds(overlay).isValid());
    const QPointF fitted = drawnCentreIn(overlay, overlay.frameRect());
    // The tolerance of 0.01 is 4.5 pixels across and 8 down in the 450 x 800 canvas. The 0.005
    // used after the zoom is the same distance in a canvas twice the size.
    EXPECT_NEAR(fitted.x(), 0.3, 0.01);
    EXPECT_NEAR(fitted.y(), 0.6, 0.01);

    viewerState(state).setViewerZoom(2, QSizeF(120, -90));
    // At zoom 2 the canvas is 900 x 1600. Centred, it starts at (1000 - 900) / 2 = 50 and (800 -
    // 1600) / 2 = -400, and the pan is added to that.
    EXPECT_EQ(overlay.frameRect(), QRectF(50 + 120, -400 - 90, 900, 1600));
    const QPointF zoomed = drawnCentreIn(overlay, overlay.frameRect());
    EXPECT_NEAR(zoomed.x(), fitted.x(), 0.005);
    EXPECT_NEAR(zoomed.y(), fitted.y(), 0.005);
}

TEST_F(CaptionPreviewOverlayTest, aPillarBoxedCanvasPlacesTextsOnThePictureNotTheView)
{
    overlay.resize(1600, 800);
    open(make::project(
        {make::track(TrackKind::text, {make::text(0, 5, words(QStringLiteral("Left"), 0.25, 0.5))})}));
    EXPECT_EQ(overlay.frameRect(), QRectF(575, 0, 450, 800));
    // The canvas starts at (1600 - 450) / 2 = 575, so the text is centred near 687.5. A quarter of
    // the view's own width would be 400.
    EXPECT_NEAR(QRectF(drawnBounds(overlay)).center().x(), 575 + 450 * 0.25, 4);
}

TEST_F(CaptionPreviewOverlayTest, barsShowUntilTheirEndAndThePlateOnlyOverASlot)
{
    EXPECT_FALSE(drawnBounds(overlay).isValid()) << "nothing to draw draws nothing";
    open(make::project(
        {make::track(TrackKind::video, {make::placeholder(0, 1, QStringLiteral("Hook"))}),
         make::subtitles(QStringLiteral("Subtitles"), {make::bar(0, 2, QStringLiteral("Hello"))})}));
    // At 0.5 both the slot (0 to 1) and the bar (0 to 2) are showing; at 1.5 only the bar is left.
    preview(state).seek(0.5);
    const QRect both = drawnBounds(overlay);
    preview(state).seek(1.5);
    const QRect bar = drawnBounds(overlay);
    EXPECT_TRUE(bar.isValid());
    EXPECT_NE(bar, both) << "the plate went with its slot";
    EXPECT_GT(bar.top(), 400) << "the bar sits low";
    preview(state).seek(2);
    EXPECT_FALSE(drawnBounds(overlay).isValid()) << "a bar ending at the playhead is not shown";
}

TEST_F(CaptionPreviewOverlayTest, guidesCoverExactlyTheCanvas)
{
    open(make::project({make::track(TrackKind::video)}));
    GuideSwitches::set(ReelSurface::grid, true);
    // At zoom 1 the canvas is as tall as the view, which would cut off anything drawn above or
    // below it. At 0.5 all four edges lie inside the view, so guides reaching too far would show.
    for (const double zoom : {1.0, 0.5}) {
        viewerState(state).setViewerZoom(zoom, QSizeF(0, 0));
        // Within the pixel that smoothing touches at each edge.
        const QRectF canvas = overlay.frameRect();
        const QRectF drawn(drawnBounds(overlay));
        EXPECT_TRUE(canvas.adjusted(-1, -1, 1, 1).contains(drawn)) << zoom;
        EXPECT_TRUE(drawn.contains(canvas.adjusted(1, 1, -1, -1))) << zoom;
    }
    GuideSwitches::setAll(false);
    EXPECT_FALSE(drawnBounds(overlay).isValid());
}

TEST(PlacedImageViews, withoutAFrameTheCanvasIsFittedAndCentred)
{
    TextOverlayItemView text;
    text.resize(1600, 800);
    text.setOverlay(words(QStringLiteral("Left"), 0.25, 0.5));
    EXPECT_NEAR(QRectF(drawnBounds(text)).center().x(), 575 + 450 * 0.25, 4);
    text.setVideoSize(QSizeF(1920, 1080));
    // The landscape canvas is limited by the view's height: 1920 * 800 / 1080 is about 1422 wide,
    // which leaves about 89 on each side and puts the text near 444.
    const double width = 1920 * 800 / 1080.0;
    EXPECT_NEAR(QRectF(drawnBounds(text)).center().x(), (1600 - width) / 2 + width * 0.25, 4)
        << "placed again for the new canvas";
    text.setOverlay(words(QStringLiteral("  "), 0.5, 0.5));
    EXPECT_FALSE(drawnBounds(text).isValid()) << "blank words draw nothing";

    CaptionOverlayView caption;
    caption.resize(1000, 800);
    caption.setFrame(QRectF(275, 0, 450, 800));
    caption.setCaption(QStringLiteral("Bottom"), CaptionStyle::presets().first(), CaptionPlacement {});
    EXPECT_GT(drawnBounds(caption).top(), 500);
    caption.setVideoSize(QSizeF(0, 0));
    EXPECT_FALSE(drawnBounds(caption).isValid()) << "a canvas without area draws nothing";
}

} // namespace
