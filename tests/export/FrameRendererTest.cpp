// Still frames: the time a still is taken at, its size, the placeholder plate drawn on at its size
// and place, the same pixels as the preview sought to that time, PNG bytes, and an empty timeline.
#include "export/FrameRenderer.h"
#include "ExportingSession.h"
#include "editor/EditorMedia.h"
#include "editor/commands/TrackCommands.h"
#include "fixtures/EditorFixture.h"
#include "media/AssetServices.h"
#include "media/Preview.h"
#include "render/captions/CaptionRenderer.h"
#include "render/media/AssetStore.h"
#include "viewer/PlayerController.h"

#include <QImage>
#include <QTest>

#include <cmath>

namespace {

constexpr int kWait = 20000;

TEST(FrameRendererTime, staysWithinZeroAndTheLastThirtiethOfASecond)
{
    struct Case
    {
        double duration, time, expected;
    };
    const Case cases[] = {{2, 1, 1}, {2, 5, 2 - 1.0 / 30}, {2, -1, 0}, {2, 2, 2 - 1.0 / 30}, {0.01, 0.5, 0}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(FrameRenderer::stillTime(c.duration, c.time), c.expected)
            << c.duration << " " << c.time;
}

struct FrameRendererTest : EditorTestOf<ExportingSession>
{
};

TEST_F(FrameRendererTest, anEmptyTimelineHasNoStill)
{
    const Result<QImage> still = fixtures::await(FrameRenderer::frame(state, 0, 270, {}));
    ASSERT_FALSE(still.ok());
    EXPECT_EQ(still.error().message, QStringLiteral("Nothing on the timeline yet."));
}

TEST_F(FrameRendererTest, aStillIsTheAskedWidthInTheCanvasShape)
{
    const MediaAsset movie = importFixture(state, QStringLiteral("landscape.mp4"));
    Project project;
    project.assets.insert(movie.id, movie);
    project.tracks = {make::track(TrackKind::video, QStringLiteral("Video"), {make::clip(movie.id, 0, 2)})};
    state.commitEdit(project, QStringLiteral("Edit"));
    for (double time : {-1.0, 0.5, 9.0}) {
        const Result<QImage> still = fixtures::await(FrameRenderer::frame(state, time, 270, {}));
        ASSERT_TRUE(still.ok()) << qPrintable(still.error().message);
        EXPECT_EQ(still->size(), QSize(270, 480));
    }
    const Result<QList<FrameRenderer::Still>> stills
        = fixtures::await(FrameRenderer::frames(state, {0.1, 0.2, 50}, 108, {}));
    ASSERT_TRUE(stills.ok());
    ASSERT_EQ(stills->size(), 3);
    EXPECT_DOUBLE_EQ(stills->at(0).time, 60.0 / 600);
    EXPECT_DOUBLE_EQ(stills->at(1).time, 120.0 / 600);
    EXPECT_NEAR(stills->at(2).time, 2 - 1.0 / 30, 1.0 / 600);
    EXPECT_TRUE(stills->at(2).image);
}

// The box round the pixels of `image` whose coverage, as `coverage` reads it, is above a quarter.
QRectF inkBox(const QImage &image, double (*coverage)(QRgb))
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (coverage(image.pixel(x, y)) > 0.25)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

double alphaCoverage(QRgb pixel)
{
    return qAlpha(pixel) / 255.0;
}

// Light grey (0.85) over black: how much of the pixel the plate's text covers.
double plateCoverage(QRgb pixel)
{
    const bool grey = std::abs(qRed(pixel) - qBlue(pixel)) <= 4 && std::abs(qRed(pixel) - qGreen(pixel)) <= 4;
    return grey ? qRed(pixel) / (0.85 * 255) : 0;
}

TEST_F(FrameRendererTest, thePlaceholderPlateIs44PointGreyTextCentredOnTheCanvas)
{
    // A placeholder plays the black filler, over which its name is drawn; one without a name shows
    // the filler alone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return assets(state).filler().has_value(); }, kWait));
    Project project;
    project.tracks = {
        make::track(TrackKind::video, QStringLiteral("Video"),
                    {make::placeholder(0, 2, QStringLiteral("Intro")), make::placeholder(2, 2, QString())})};
    commit(project);
    CaptionStyle look;
    look.fontName = QStringLiteral("system:semibold");
    look.fontSize = 44;
    look.textColor = {0.85, 0.85, 0.85, 1};
    look.maxWidthFraction = 0.84;
    look.backgroundEnabled = false;
    look.shadowEnabled = false;
    look.outlineEnabled = false;
    const QSizeF canvas(1080, 1920);
    const auto text = CaptionRenderer::bitmap(QStringLiteral("Intro"), look, canvas, 1);
    ASSERT_TRUE(text);
    const QPointF corner(std::round(540 - text->size.width() / 2), std::round(960 - text->size.height() / 2));
    const QRectF expected = inkBox(text->image, alphaCoverage).translated(corner);

    for (const int width : {1080, 270}) {
        const double k = width / 1080.0;
        const Result<QImage> plate = fixtures::await(FrameRenderer::frame(state, 1, width, {}));
        ASSERT_TRUE(plate.ok()) << qPrintable(plate.error().message);
        const QRectF drawn = inkBox(*plate, plateCoverage);
        EXPECT_NEAR(drawn.left(), k * expected.left(), 1) << width;
        EXPECT_NEAR(drawn.top(), k * expected.top(), 1) << width;
        EXPECT_NEAR(drawn.right(), k * expected.right(), 1) << width;
        EXPECT_NEAR(drawn.bottom(), k * expected.bottom(), 1) << width;
        const Result<QImage> bare = fixtures::await(FrameRenderer::frame(state, 3, width, {}));
        ASSERT_TRUE(bare.ok()) << qPrintable(bare.error().message);
        EXPECT_TRUE(inkBox(*bare, plateCoverage).isEmpty()) << width;
    }
}

// The preview sought to a time shows the pixels of the still of that time.
struct StillAndPreview : EditorTestOf<ExportingSession>
{
    MediaPlayer &media() { return preview(state).player.mediaPlayer(); }

    // Opened once the black filler is ready: its arrival rebuilds a project that holds clips, and
    // that load would replace the item under the seek.
    void openClip(const MediaAsset &movie, double length)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return assets(state).filler().has_value(); }, kWait));
        open(make::project(
                 {make::track(TrackKind::video, QStringLiteral("Track"), {make::clip(movie.id, 0, length)})},
                 {movie}),
             true);
    }

    // Waits for the seek in flight to show its frame.
    void settle()
    {
        const double target = preview(state).player.currentTime();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return media().shownFrame() && std::abs(media().shownFrame()->time - target) < 1.0 / 600; },
            kWait));
    }
};

TEST_F(StillAndPreview, aSeekShowsTheStillFramesPixels)
{
    struct Case
    {
        const char *file;
        double length;
        double time;
    };
    for (const Case &c :
         {Case {"numbered.mp4", 3, 2.35}, Case {"numbered.mp4", 3, 0.95}, Case {"rotated.mp4", 1, 0.5}}) {
        ASSERT_NO_FATAL_FAILURE(openClip(importFixture(state, QString::fromLatin1(c.file)), c.length));
        preview(state).seek(c.time);
        const Result<QImage> still = fixtures::await(FrameRenderer::frame(state, c.time, 1080, {}));
        ASSERT_TRUE(still.ok()) << qPrintable(still.error().message);
        ASSERT_NO_FATAL_FAILURE(settle());
        ASSERT_TRUE(media().shownFrame());
        EXPECT_EQ(media().shownFrame()->frame.image().convertToFormat(QImage::Format_ARGB32),
                  still->convertToFormat(QImage::Format_ARGB32))
            << c.file << " at " << c.time;
    }
}

// A live edit swaps the preview's picture without a rebuild; a still taken meanwhile shows what the
// preview shows, not the last build. The upper layer is faded over a landscape clip.
TEST_F(StillAndPreview, aStillDuringALiveEditShowsThePreviewsPicture)
{
    const MediaAsset upper = importFixture(state, QStringLiteral("numbered.mp4"));
    const MediaAsset under = importFixture(state, QStringLiteral("landscape.mp4"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return assets(state).filler().has_value(); }, kWait));
    open(make::project({make::track(TrackKind::video, QStringLiteral("Top"), {make::clip(upper.id, 0, 2)}),
                        make::track(TrackKind::video, QStringLiteral("Main"), {make::clip(under.id, 0, 2)})},
                       {upper, under}),
         true);
    const QUuid top = state.project().tracks.first().id;
    for (const bool gesture : {true, false}) {
        ASSERT_TRUE(setTrackOpacity(state, top, gesture ? 0.5 : 0.2, gesture));
        preview(state).seek(1);
        ASSERT_NO_FATAL_FAILURE(settle());
        const Result<QImage> still = fixtures::await(FrameRenderer::frame(state, 1, 1080, {}));
        ASSERT_TRUE(still.ok()) << qPrintable(still.error().message);
        EXPECT_EQ(media().shownFrame()->frame.image().convertToFormat(QImage::Format_ARGB32),
                  still->convertToFormat(QImage::Format_ARGB32))
            << (gesture ? "during the gesture" : "after the edit");
    }
}

TEST(FrameRendererPng, encodesPicturesAndRefusesNone)
{
    QImage picture(8, 8, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    const Result<QByteArray> bytes = FrameRenderer::png(picture);
    ASSERT_TRUE(bytes.ok());
    EXPECT_TRUE(bytes->startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(*bytes).pixelColor(3, 3), QColor(Qt::red));
    const Result<QByteArray> none = FrameRenderer::png(QImage());
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().message, QStringLiteral("Could not encode the image."));
}

} // namespace
