// The frame engine on real media: decoding through the frame source, composing, and the picture
// compared with what the ffmpeg command makes of the same file.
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
