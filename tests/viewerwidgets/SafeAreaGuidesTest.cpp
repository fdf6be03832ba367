// The safe-area guides drawn into real images: the interface zone's bands and outline, the crops'
// shade, border and label sides on 9:16, 16:9 and 4:5 pictures, the minimum widths of a small
// picture, and what draws nothing.
#include "viewer/SafeAreaGeometry.h"
#include "viewer/widgets/SafeAreaGuidesView.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <ranges>

namespace {

GuideOptions on(std::initializer_list<ReelSurface> surfaces)
{
    GuideOptions options;
    for (ReelSurface surface : ReelSurfaces::all) {
        if (std::ranges::find(surfaces, surface) != surfaces.end())
            options.enabled.append(surface);
    }
    return options;
}

QImage drawn(QSize canvas, QSizeF video, const GuideOptions &options)
{
    QImage image(canvas, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintSafeAreaGuides(painter, canvas, video, options);
    painter.end();
    return image;
}

// Which surface a label's fill is, by its weakest channel: blue for the feed's yellow, red for the
// grid's cyan, green for the square's violet. Shades laid over a label darken it evenly.
std::optional<ReelSurface> labelSurface(QColor colour)
{
    if (colour.alphaF() < 0.9)
        return std::nullopt;
    const int r = colour.red(), g = colour.green(), b = colour.blue();
    if (b < r && b < g && r > g)
        return ReelSurface::feed;
    if (r < g && r < b && g > 120)
        return ReelSurface::grid;
    if (g < r && g < b)
        return ReelSurface::square;
    return std::nullopt;
}

bool clear(const QImage &image, QPoint point)
{
    return image.pixelColor(point).alpha() == 0;
}

constexpr QSize portraitCanvas {540, 960};
constexpr QSizeF portraitVideo {1080, 1920};

} // namespace

TEST(SafeAreaGuides, interfaceZoneTintsOnlyTheCoveredBandAndOutlinesTheSafeRectangle)
{
    // u = 0.5: the top band is 134.4 high, the bottom 336, the sides 32.4 wide.
    const QImage image = drawn(portraitCanvas, portraitVideo, on({ReelSurface::reelsUI}));
    for (QPoint covered : {QPoint(10, 400), QPoint(100, 120), QPoint(100, 640), QPoint(520, 400)})
        EXPECT_GT(image.pixelColor(covered).alpha(), 0) << covered.x() << "," << covered.y();
    for (QPoint safe : {QPoint(100, 300), QPoint(45, 140), QPoint(490, 560)})
        EXPECT_TRUE(clear(image, safe)) << safe.x() << "," << safe.y();
    // The outline along the safe rectangle's top edge, in the zone's red.
    const QColor edge = image.pixelColor(100, 134);
    EXPECT_GT(edge.alphaF(), 0.8);
    EXPECT_GT(edge.red(), 200);
    EXPECT_LT(edge.green(), 160);
}

TEST(SafeAreaGuides, cropShadesWhatItCutsAndDashesItsBorder)
{
    // The 4:5 crop of a 540 × 960 picture is 540 × 675, from y 142.5 to 817.5.
    const QImage image = drawn(portraitCanvas, portraitVideo, on({ReelSurface::feed}));
    EXPECT_NEAR(image.pixelColor(270, 70).alphaF(), 0.2, 0.02);
    EXPECT_NEAR(image.pixelColor(270, 900).alphaF(), 0.2, 0.02);
    EXPECT_TRUE(clear(image, QPoint(270, 480)));
    // The dash starts on at the corner: 7 points on, 5 off.
    const QColor dash = image.pixelColor(3, 142), gap = image.pixelColor(9, 142);
    EXPECT_GT(dash.red(), 200);
    EXPECT_GT(dash.green(), 150);
    EXPECT_LT(dash.blue(), 120);
    EXPECT_LT(gap.alphaF(), 0.5);
}

TEST(SafeAreaGuides, cropLabelsAlternateSidesCountingSkippedCrops)
{
    // 9:16: the 4:5 crop's top is at 142.5, the 3:4 crop's at 120, the 1:1 crop's at 210; labels
    // sit 7 points in from their side and 6 below their crop's top.
    const QImage portrait = drawn(portraitCanvas, portraitVideo,
                                  on({ReelSurface::feed, ReelSurface::grid, ReelSurface::square}));
    EXPECT_EQ(labelSurface(portrait.pixelColor(9, 152)), ReelSurface::feed);
    EXPECT_EQ(labelSurface(portrait.pixelColor(531, 129)), ReelSurface::grid);
    EXPECT_EQ(labelSurface(portrait.pixelColor(9, 219)), ReelSurface::square);
    EXPECT_EQ(labelSurface(portrait.pixelColor(9, 129)), std::nullopt);
    EXPECT_EQ(labelSurface(portrait.pixelColor(531, 219)), std::nullopt);

    // 4:5: the feed crop is the whole picture and draws nothing, yet it takes the left side, so
    // the grid's label goes right and the square's left.
    const QSize fourFive {432, 540};
    const QImage skipped = drawn(fourFive, QSizeF(1080, 1350), on({ReelSurface::feed}));
    EXPECT_TRUE(std::ranges::all_of(std::views::iota(0, fourFive.width()),
                                    [&](int x) { return clear(skipped, QPoint(x, fourFive.height() / 2)); }));
    const QImage counted = drawn(fourFive, QSizeF(1080, 1350),
                                 on({ReelSurface::feed, ReelSurface::grid, ReelSurface::square}));
    // u = 0.4: the 3:4 crop is 405 wide from x 13.5, its label's right edge at 412.9; the 1:1
    // crop is 432 × 432 from y 54.
    EXPECT_EQ(labelSurface(counted.pixelColor(410, 8)), ReelSurface::grid);
    EXPECT_EQ(labelSurface(counted.pixelColor(8, 62)), ReelSurface::square);
}

TEST(SafeAreaGuides, landscapePictureGetsFullHeightColumnsAndTheSameInterfaceFractions)
{
    // 16:9 at 960 × 540: the 4:5 crop is a 432-wide column from x 264; the zone's sides are 57.6.
    const QImage feed = drawn(QSize(960, 540), QSizeF(1920, 1080), on({ReelSurface::feed}));
    EXPECT_NEAR(feed.pixelColor(100, 270).alphaF(), 0.2, 0.02);
    EXPECT_NEAR(feed.pixelColor(860, 270).alphaF(), 0.2, 0.02);
    EXPECT_TRUE(clear(feed, QPoint(480, 270)));

    const QImage zone = drawn(QSize(960, 540), QSizeF(1920, 1080), on({ReelSurface::reelsUI}));
    EXPECT_GT(zone.pixelColor(30, 270).alpha(), 0);
    EXPECT_TRUE(clear(zone, QPoint(70, 100)));
    EXPECT_GT(zone.pixelColor(70, 60).alpha(), 0);
}

TEST(SafeAreaGuides, picturesAreFittedAndCentredInTheCanvas)
{
    // A 9:16 video in a wide canvas is a centred column; outside it nothing is drawn.
    const QImage image = drawn(QSize(960, 540), portraitVideo, on({ReelSurface::reelsUI}));
    const double pictureWidth = 540 * 0.5625;
    const int left = static_cast<int>((960 - pictureWidth) / 2);
    EXPECT_TRUE(clear(image, QPoint(left - 3, 270)));
    EXPECT_GT(image.pixelColor(left + 3, 270).alpha(), 0);
}

TEST(SafeAreaGuides, smallPicturesKeepMinimumStrokeAndTypeSizes)
{
    struct Case
    {
        double u, stroke, hatch, label, note;
    };
    for (const Case &c : {Case {1, 3, 2, 30, 24}, Case {0.25, 1, 1, 8, 8}, Case {0.5, 1.5, 1, 15, 12}}) {
        EXPECT_DOUBLE_EQ(SafeArea::strokeWidth(c.u), c.stroke) << c.u;
        EXPECT_DOUBLE_EQ(SafeArea::hatchWidth(c.u), c.hatch) << c.u;
        EXPECT_DOUBLE_EQ(SafeArea::labelFontSize(c.u), c.label) << c.u;
        EXPECT_DOUBLE_EQ(SafeArea::noteFontSize(c.u), c.note) << c.u;
    }
    // 270 wide: u = 0.25; the 1:1 crop's border, one point wide, centred on y 105, still shows,
    // half in each of the two rows it straddles.
    const QImage image = drawn(QSize(270, 480), portraitVideo, on({ReelSurface::square}));
    EXPECT_DOUBLE_EQ(SafeArea::unit(*SafeArea::pictureRect(portraitVideo, QSizeF(270, 480))), 0.25);
    EXPECT_GT(image.pixelColor(200, 104).alphaF() + image.pixelColor(200, 105).alphaF(), 0.85);
}

TEST(SafeAreaGuides, nothingIsDrawnWithoutAPictureOrWithEverySwitchOff)
{
    const GuideOptions all
        = on({ReelSurface::reelsUI, ReelSurface::feed, ReelSurface::grid, ReelSurface::square});
    struct Case
    {
        QSize canvas;
        QSizeF video;
        GuideOptions options;
    };
    for (const Case &c :
         {Case {portraitCanvas, QSizeF(0, 1920), all}, Case {portraitCanvas, QSizeF(1080, -5), all},
          Case {portraitCanvas, portraitVideo, GuideOptions {}}}) {
        const QImage image = drawn(c.canvas, c.video, c.options);
        EXPECT_TRUE(std::ranges::all_of(std::views::iota(0, c.canvas.height()), [&](int y) {
            return clear(image, QPoint(c.canvas.width() / 2, y));
        }));
    }
    // A canvas a few points wide draws without fault.
    const QImage tiny = drawn(QSize(3, 5), portraitVideo, all);
    EXPECT_FALSE(tiny.isNull());
}

TEST(SafeAreaGuides, viewTakesNoClicksAndDrawsOverWhatIsBeneath)
{
    SafeAreaGuidesView view;
    view.resize(portraitCanvas);
    view.setVideoSize(portraitVideo);
    view.setOptions(on({ReelSurface::feed}));
    EXPECT_TRUE(view.testAttribute(Qt::WA_TransparentForMouseEvents));
    const QImage grabbed = view.grab().toImage();
    EXPECT_EQ(grabbed.pixelColor(270, 480), grabbed.pixelColor(270, 470));
    EXPECT_NE(grabbed.pixelColor(270, 70), grabbed.pixelColor(270, 480));
}
