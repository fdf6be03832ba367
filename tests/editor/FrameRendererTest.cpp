// Still frames: the time a still is taken at, its size, the placeholder plate drawn on, PNG bytes,
// and an empty timeline.
#include "EditorFixture.h"
#include "EditorMedia.h"
#include "editor/FrameRenderer.h"

#include <QImage>

namespace {

TEST(FrameRendererTime, staysWithinZeroAndTheLastThirtiethOfASecond)
{
    struct Case
    {
        double duration, time, expected;
    };
    // The time is held between 0 and the duration less 1/30 s: for 2 s, asking for 5 gives 2 -
    // 0.0333 = 1.9667. A timeline of 0.01 s would put that upper end below zero, and there 0 wins.
    const Case cases[] = {{2, 1, 1}, {2, 5, 2 - 1.0 / 30}, {2, -1, 0}, {2, 2, 2 - 1.0 / 30}, {0.01, 0.5, 0}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(FrameRenderer::stillTime(c.duration, c.time), c.expected) << c.duration << " " << c.time;
}

struct FrameRendererTest : EditorTest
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
    project.tracks = {freeTrack(TrackKind::video, QStringLiteral("Video"), {mediaClip(0, 2, movie.id)})};
    state.commit(project, QStringLiteral("Edit"));
    // Times outside the 2 s timeline still give a picture, because they are clamped first: -1
    // becomes 0 and 9 becomes about 1.9667.
    for (double time : {-1.0, 0.5, 9.0}) {
        const Result<QImage> still = fixtures::await(FrameRenderer::frame(state, time, 270, {}));
        ASSERT_TRUE(still.ok()) << qPrintable(still.error().message);
        // The height follows from the 9:16 canvas, 270 * 16 / 9 = 480, and not from the shape of
        // the movie on it.
        EXPECT_EQ(still->size(), QSize(270, 480));
    }
    const Result<QList<FrameRenderer::Still>> stills
        = fixtures::await(FrameRenderer::frames(state, {0.1, 0.2, 50}, 108, {}));
    ASSERT_TRUE(stills.ok());
    ASSERT_EQ(stills->size(), 3);
    // Times lie on a grid of 1/600 s: 0.1 is tick 60 and 0.2 is tick 120. The 50 is clamped to 2 -
    // 1/30, tick 1180, and may be one tick off.
    EXPECT_DOUBLE_EQ(stills->at(0).time, 60.0 / 600);
    EXPECT_DOUBLE_EQ(stills->at(1).time, 120.0 / 600);
    EXPECT_NEAR(stills->at(2).time, 2 - 1.0 / 30, 1.0 / 600);
    EXPECT_TRUE(stills->at(2).image);
}

TEST_F(FrameRendererTest, thePlaceholderPlateIsDrawnGreyInTheMiddle)
{
    Clip plate = mediaClip(0, 2, Clip::placeholderAssetID);
    plate.placeholderName = QStringLiteral("Intro");
    Project project;
    project.tracks = {freeTrack(TrackKind::video, QStringLiteral("Video"), {plate})};
    commit(project);
    QImage black(270, 480, QImage::Format_ARGB32_Premultiplied);
    black.fill(Qt::black);
    const QImage drawn = FrameRenderer::overlay(black, state, 1, QSizeF(1080, 1920), {});
    int grey = 0;
    int outsideMiddle = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            // Counts only light pixels whose red and blue nearly agree, so the black ground and
            // coloured pixels are skipped.
            if (pixel.red() < 200 || std::abs(pixel.red() - pixel.blue()) > 4)
                continue;
            ++grey;
            // With a height of 480 the middle is row 240, so the plate must stay within rows 210
            // to 270.
            if (std::abs(y - drawn.height() / 2) > 30)
                ++outsideMiddle;
        }
    }
    // Without this check an overlay that drew nothing would pass the one below.
    EXPECT_GT(grey, 20);
    EXPECT_EQ(outsideMiddle, 0);
    // After the placeholder, nothing is drawn.
    EXPECT_EQ(FrameRenderer::overlay(black, state, 3, QSizeF(1080, 1920), {}), black);
}

TEST(FrameRendererPng, encodesPicturesAndRefusesNone)
{
    QImage picture(8, 8, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    const Result<QByteArray> bytes = FrameRenderer::png(picture);
    ASSERT_TRUE(bytes.ok());
    EXPECT_TRUE(bytes->startsWith("\x89PNG"));
    // PNG is lossless, so the colour must come back exactly.
    EXPECT_EQ(QImage::fromData(*bytes).pixelColor(3, 3), QColor(Qt::red));
    // A null image gives an error, not empty bytes that could be written out as a file.
    const Result<QByteArray> none = FrameRenderer::png(QImage());
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().message, QStringLiteral("Could not encode the image."));
}

} // namespace
