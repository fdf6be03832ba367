// The frame engine on real media: decoding through the frame source, composing, and the picture
// compared with what the ffmpeg command makes of the same file.
#include "fixtures/Luma.h"
#include "fixtures/MediaFixtures.h"
#include "platform/av/FFmpeg.h"
#include "platform/av/FrameSource.h"
#include "render/FrameCompositor.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace av;

namespace {

struct OneTrack
{
    std::shared_ptr<const Asset> movie;
    std::unique_ptr<FrameCompositor> compositor;

    OneTrack(const QString &name, QSizeF renderSize, QTransform transform, VideoColor color)
        : movie(Asset::open(fixtures::media(name)).value())
    {
        Composition tracks;
        const int32_t id = tracks.addTrack(TrackType::video);
        tracks.track(id)->insertTimeRange({MediaTime(), movie->duration()}, movie,
                                          *movie->firstTrack(TrackType::video), MediaTime());
        compositor = std::make_unique<FrameCompositor>(
            std::make_unique<CompositionFrameSource>(tracks, CompositionFrameSource::Options{}));
        VideoComposition composition;
        composition.renderSize = renderSize;
        composition.color = color;
        CompositorInstruction::Layer layer;
        layer.trackID = id;
        layer.transform = transform;
        composition.instructions.append(CompositorInstruction({MediaTime(), movie->duration()}, {layer}, {}));
        compositor->setVideoComposition(composition);
    }

    Result<OutputFrame> frameAt(MediaTime time, QSize size) { return compositor->startRequest(time, size).result(); }
};

// The movie is untagged; pictures of 720 lines and more are read with the BT.709 matrix, and ffmpeg
// is told the same.
TEST(FrameEngineMediaTest, aRotatedRecordingMatchesTheUprightPictureFfmpegMakes)
{
    const auto movie = Asset::open(fixtures::media(QStringLiteral("rotated.mp4"))).value();
    const QTransform upright = movie->firstTrack(TrackType::video)->preferredTransform;
    OneTrack engine(QStringLiteral("rotated.mp4"), QSizeF(1080, 1920), upright, VideoColor::sdr());
    const Result<OutputFrame> frame = engine.frameAt(MediaTime(), QSize(1080, 1920));
    ASSERT_TRUE(frame.ok());

    const QImage expected(fixtures::media(QStringLiteral("rotated-upright.png")));
    ASSERT_EQ(expected.size(), QSize(1080, 1920));
    int far = 0;
    for (int y = 60; y < 1920; y += 120)
        for (int x = 60; x < 1080; x += 120) {
            const QRgb ours = frame->image().pixel(x, y);
            const QRgb theirs = expected.pixel(x, y);
            far += std::abs(qRed(ours) - qRed(theirs)) + std::abs(qGreen(ours) - qGreen(theirs))
                    + std::abs(qBlue(ours) - qBlue(theirs))
                > 24;
        }
    EXPECT_LE(far, 4) << "of 144 sample points";
}

TEST(FrameEngineMediaTest, anHlgSourceIsToneMappedIntoSdrAndKeptInHlg)
{
    // A flat grey at 75 % HLG signal is SDR reference white: tone-mapped a little below 255 in SDR
    // output, and the same signal in HLG output.
    OneTrack sdr(QStringLiteral("hlg-grey.mp4"), QSizeF(64, 64), {}, VideoColor::sdr());
    const Result<OutputFrame> mapped = sdr.frameAt(MediaTime(1, 10), QSize(64, 64));
    ASSERT_TRUE(mapped.ok());
    EXPECT_NEAR(qRed(mapped->image().pixel(32, 32)), 244, 4);
    EXPECT_NEAR(qGreen(mapped->image().pixel(32, 32)), 244, 4);

    OneTrack hlg(QStringLiteral("hlg-grey.mp4"), QSizeF(64, 64), {}, VideoColor::hlg());
    const Result<OutputFrame> kept = hlg.frameAt(MediaTime(1, 10), QSize(64, 64));
    ASSERT_TRUE(kept.ok());
    const AVFrame *planes = kept->planes();
    EXPECT_NEAR(reinterpret_cast<const uint16_t *>(planes->data[0] + 32 * planes->linesize[0])[32], 720, 4);
    EXPECT_NEAR(reinterpret_cast<const uint16_t *>(planes->data[1] + 16 * planes->linesize[1])[16], 512, 4);
}

struct ReductionCase
{
    const char *source;
    QSize stored;
    // The canvas asked for: the render size, or a still 270 pixels wide.
    QSize canvas;
    // Where the fitted picture lands on that canvas.
    QRect picture;
};

void PrintTo(const ReductionCase &row, std::ostream *out)
{
    *out << row.source << " into " << row.canvas.width() << "x" << row.canvas.height();
}

class ReducedPicture : public ::testing::TestWithParam<ReductionCase>
{
};

// Fine noise fitted into a portrait canvas is averaged as ffmpeg's area reduction averages it. A
// picture sampled bilinearly keeps about twice the swing (coarse grain) and fails the spread.
TEST_P(ReducedPicture, averagesFineDetailAsFfmpegsAreaReductionDoes)
{
    const ReductionCase &row = GetParam();
    const double scale = 1080.0 / row.stored.width();
    const QTransform fitted = QTransform::fromScale(scale, scale)
        * QTransform::fromTranslate(0, (1920 - row.stored.height() * scale) / 2);
    OneTrack engine(QString::fromLatin1(row.source), QSizeF(1080, 1920), fitted, VideoColor::sdr());
    const Result<OutputFrame> frame = engine.frameAt(MediaTime(), row.canvas);
    ASSERT_TRUE(frame.ok());

    const QByteArray ours = fixtures::lumaOf(frame->image(), row.picture);
    const QByteArray theirs = fixtures::ffmpegLuma(
        fixtures::media(QString::fromLatin1(row.source)),
        QStringLiteral("scale=%1:%2:flags=area").arg(row.picture.width()).arg(row.picture.height()));
    ASSERT_EQ(theirs.size(), ours.size());
    EXPECT_NEAR(fixtures::spread(ours), fixtures::spread(theirs), 0.05 * fixtures::spread(theirs));
    EXPECT_LT(fixtures::differenceSpread(ours, theirs), 1.0);
    // Black above and below the picture.
    EXPECT_EQ(frame->image().pixel(row.canvas.width() / 2, row.picture.top() - 1), qRgb(0, 0, 0));
    EXPECT_EQ(frame->image().pixel(row.canvas.width() / 2, row.picture.bottom() + 1), qRgb(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    FrameEngineMediaTest, ReducedPicture,
    ::testing::Values(ReductionCase {"noise-3840x2160.mp4", {3840, 2160}, {1080, 1920}, {0, 656, 1080, 608}},
                      ReductionCase {"noise-3840x2160.mp4", {3840, 2160}, {270, 480}, {0, 164, 270, 152}},
                      ReductionCase {"noise-1920x1080.mp4", {1920, 1080}, {1080, 1920}, {0, 656, 1080, 608}},
                      ReductionCase {"noise-1920x1080.mp4", {1920, 1080}, {270, 480}, {0, 164, 270, 152}}));

TEST(FrameEngineMediaTest, aSourceThatCannotBeOpenedFailsTheFrameWithItsName)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("vanished.mp4"));
    ASSERT_TRUE(QFile::copy(fixtures::media(QStringLiteral("portrait.mp4")), copy));
    const auto movie = Asset::open(copy).value();
    ASSERT_TRUE(QFile::remove(copy));
    Composition tracks;
    const int32_t id = tracks.addTrack(TrackType::video);
    tracks.track(id)->insertTimeRange({MediaTime(), movie->duration()}, movie, *movie->firstTrack(TrackType::video),
                                      MediaTime());
    FrameCompositor compositor(std::make_unique<CompositionFrameSource>(tracks, CompositionFrameSource::Options{}));
    VideoComposition composition;
    composition.renderSize = QSizeF(180, 320);
    composition.instructions.append(
        CompositorInstruction({MediaTime(), movie->duration()}, {CompositorInstruction::Layer{id, {}, {}, 1}}, {}));
    compositor.setVideoComposition(composition);
    const Result<OutputFrame> frame = compositor.startRequest(MediaTime(), QSize(180, 320)).result();
    ASSERT_FALSE(frame.ok());
    EXPECT_TRUE(frame.error().message.contains(QStringLiteral("vanished.mp4"))) << frame.error().message.toStdString();
}

} // namespace
