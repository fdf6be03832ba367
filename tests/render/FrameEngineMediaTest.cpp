// The frame engine on real media: decoding through the frame source, composing, and the picture
// compared with what the ffmpeg command makes of the same file.
#include "fixtures/Luma.h"
#include "fixtures/MediaFixtures.h"
#include "platform/av/libraries/FFmpeg.h"
#include "platform/av/pictures/PictureConversion.h"
#include "platform/av/reading/FrameSource.h"
#include "render/frames/FrameCompositor.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace av;

namespace {

// Builds the shortest path from a media file to a composed frame: one asset, one video track that
// starts at zero, and one instruction that spans the whole movie. A test constructs it with the
// render size, layer transform and output colour it wants to examine, then calls frameAt.
struct OneTrack
{
    std::shared_ptr<const Asset> movie;
    std::unique_ptr<FrameCompositor> compositor;

    // The constructor leaves the compositor ready to answer requests. Both the asset and its first
    // video track are taken without a check, so the named file has to open and contain video.
    OneTrack(const QString &name, QSizeF renderSize, QTransform transform, VideoColor color)
        : movie(Asset::open(fixtures::media(name)).value())
    {
        Composition tracks;
        const int32_t id = tracks.addTrack(TrackType::video);
        tracks.track(id)->insertTimeRange({MediaTime(), movie->duration()}, movie,
                                          *movie->firstTrack(TrackType::video), MediaTime());
        compositor = std::make_unique<FrameCompositor>(
            std::make_unique<CompositionFrameSource>(tracks, CompositionFrameSource::Options {}));
        // The single layer refers to the inserted track by its id, and the instruction covers the
        // same time range as the inserted media. There are no overlays, so only the movie's
        // picture and the empty canvas around it can show.
        VideoComposition composition;
        composition.renderSize = renderSize;
        composition.color = color;
        CompositorInstruction::Layer layer;
        layer.trackID = id;
        layer.transform = transform;
        composition.instructions.append(CompositorInstruction({MediaTime(), movie->duration()}, {layer}, {}));
        compositor->setVideoComposition(composition);
    }

    // The size is that of the requested canvas and may differ from the render size. The layer
    // transform stays in render-size coordinates, so a smaller canvas also tests the scaling from
    // one to the other.
    Result<OutputFrame> frameAt(MediaTime time, QSize size)
    {
        return compositor->startRequest(time, size).result();
    }
};

// The movie is untagged; pictures of 720 lines and more are read with the BT.709 matrix, and ffmpeg
// is told the same.
TEST(FrameEngineMediaTest, aRotatedRecordingMatchesTheUprightPictureFfmpegMakes)
{
    const auto movie = Asset::open(fixtures::media(QStringLiteral("rotated.mp4"))).value();
    // The movie is opened here as well as inside OneTrack because its preferred transform must be
    // known before the engine can be constructed.
    const QTransform upright = movie->firstTrack(TrackType::video)->preferredTransform;
    OneTrack engine(QStringLiteral("rotated.mp4"), QSizeF(1080, 1920), upright, VideoColor::sdr());
    const Result<OutputFrame> frame = engine.frameAt(MediaTime(), QSize(1080, 1920));
    ASSERT_TRUE(frame.ok());

    const QImage expected(fixtures::media(QStringLiteral("rotated-upright.png")));
    ASSERT_EQ(expected.size(), QSize(1080, 1920));
    int far = 0;
    // Samples lie on a grid of 120 pixels that starts half a step in, which gives 16 rows of 9
    // points and keeps them off the picture's edges.
    for (int y = 60; y < 1920; y += 120)
        for (int x = 60; x < 1080; x += 120) {
            const QRgb ours = frame->image().pixel(x, y);
            const QRgb theirs = expected.pixel(x, y);
            // The comparison binds more loosely than the additions, so the three channel
            // differences are summed first and the resulting bool adds 0 or 1. Differences of 10,
            // 8 and 6 make 24 and are accepted; one more step in a channel counts the point as
            // far.
            far += std::abs(qRed(ours) - qRed(theirs)) + std::abs(qGreen(ours) - qGreen(theirs))
                    + std::abs(qBlue(ours) - qBlue(theirs))
                > 24;
        }
    // A few points may fall on sharp edges, where two decoders and scalers can differ more. Four
    // of 144 is under 3 per cent, so a wrong matrix or a wrong rotation over the picture would
    // still exceed it.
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
    // HLG output is read from the planes and not from an image, so the ten-bit signal is checked
    // before any conversion to eight bits.
    const AVFrame *planes = kept->planes();
    // linesize counts bytes, so the row offset is added before the cast to 16-bit samples, and the
    // column index after it. In limited ten-bit range 75 % is 64 + 0.75 * 876 = 721, which lies
    // within the tolerance around 720.
    EXPECT_NEAR(reinterpret_cast<const uint16_t *>(planes->data[0] + 32 * planes->linesize[0])[32], 720, 4);
    // Chroma has half the luma resolution both ways, so sample (16, 16) belongs to luma pixel (32,
    // 32). Grey has no colour, which in ten bits is the midpoint 512.
    EXPECT_NEAR(reinterpret_cast<const uint16_t *>(planes->data[1] + 16 * planes->linesize[1])[16], 512, 4);
}

// One source size reduced onto one canvas. The stored size determines the transform, while the
// picture rectangle is given by hand and must agree with the fit that the test computes.
struct ReductionCase
{
    const char *source;
    QSize stored;
    // The canvas asked for: the render size, or a still 270 pixels wide.
    QSize canvas;
    // Where the fitted picture lands on that canvas.
    QRect picture;
};

// GoogleTest finds this overload through the type's namespace and uses it to describe the
// parameter in failure messages, in place of a dump of the struct's bytes.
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
    // The fit is always computed for the 1080 x 1920 render size, even when the canvas is 270
    // pixels wide. For 3840 x 2160 the scale is 0.28125, the height 607.5 and the top offset
    // 656.25; on the small canvas these become a quarter as large, hence the rows' 164 and 152.
    const double scale = 1080.0 / row.stored.width();
    const QTransform fitted = QTransform::fromScale(scale, scale)
        * QTransform::fromTranslate(0, (1920 - row.stored.height() * scale) / 2);
    OneTrack engine(QString::fromLatin1(row.source), QSizeF(1080, 1920), fitted, VideoColor::sdr());
    const Result<OutputFrame> frame = engine.frameAt(MediaTime(), row.canvas);
    ASSERT_TRUE(frame.ok());

    // Only the fitted picture's rectangle is taken from our frame, because ffmpeg scales the
    // source to exactly that size and adds no black bars. The size check that follows guards the
    // sample-by-sample comparison.
    const QByteArray ours = fixtures::lumaOf(frame->image(), row.picture);
    const QByteArray theirs = fixtures::ffmpegLuma(
        fixtures::media(QString::fromLatin1(row.source)),
        QStringLiteral("scale=%1:%2:flags=area").arg(row.picture.width()).arg(row.picture.height()));
    ASSERT_EQ(theirs.size(), ours.size());
    // Equal spread shows that the noise was averaged by the same amount, but different noise could
    // have the same spread. The difference between the two pictures is therefore limited as well,
    // which also catches a shifted picture.
    EXPECT_NEAR(fixtures::spread(ours), fixtures::spread(theirs), 0.05 * fixtures::spread(theirs));
    EXPECT_LT(fixtures::differenceSpread(ours, theirs), 1.0);
    // Black above and below the picture.
    EXPECT_EQ(frame->image().pixel(row.canvas.width() / 2, row.picture.top() - 1), qRgb(0, 0, 0));
    // QRect::bottom() is the last row inside the rectangle, so one more is the first row outside
    // it: 656 + 608 = 1264 for the large canvas.
    EXPECT_EQ(frame->image().pixel(row.canvas.width() / 2, row.picture.bottom() + 1), qRgb(0, 0, 0));
}

// Both source sizes have the same shape, so they land on the same rectangles. What changes is the
// reduction: from 1920 wide to 1080 it is under two to one, and from 3840 to 270 it is more than
// fourteen to one.
INSTANTIATE_TEST_SUITE_P(
    FrameEngineMediaTest, ReducedPicture,
    ::testing::Values(ReductionCase {"noise-3840x2160.mp4", {3840, 2160}, {1080, 1920}, {0, 656, 1080, 608}},
                      ReductionCase {"noise-3840x2160.mp4", {3840, 2160}, {270, 480}, {0, 164, 270, 152}},
                      ReductionCase {"noise-1920x1080.mp4", {1920, 1080}, {1080, 1920}, {0, 656, 1080, 608}},
                      ReductionCase {"noise-1920x1080.mp4", {1920, 1080}, {270, 480}, {0, 164, 270, 152}}));

// One frame with at most one movie and one caption, and the form in which it is expected to reach
// the encoder.
struct PlanesCase
{
    // Also becomes the test's name suffix, so it must be unique among the rows and hold only
    // characters that GoogleTest accepts in names.
    const char *name;
    // A movie, or none for a timeline with captions alone.
    const char *source;
    QSizeF renderSize;
    QTransform transform;
    float opacity;
    // The caption bitmap's frame: 101 x 37 pixels unless stretched.
    QRectF caption;
    // "420v" when the frame goes to the encoder as planes, "BGRA" when it is drawn.
    const char *format;
};

void PrintTo(const PlanesCase &row, std::ostream *out)
{
    *out << row.name;
}

class EncoderPlanes : public ::testing::TestWithParam<PlanesCase>
{
};

// A translucent blue plate with an opaque orange bar: blending, colour, and edges inside chroma
// blocks.
QImage captionBitmap()
{
    // The odd size means that at least one edge in each direction cuts through a two-by-two chroma
    // block, wherever the bitmap is placed on whole pixels.
    QImage bitmap(101, 37, QImage::Format_ARGB32_Premultiplied);
    // This fill stores the raw value, which the format takes as already multiplied by alpha. No
    // channel may therefore exceed 140: the blue of 140 is full blue at about 55 % opacity.
    bitmap.fill(qRgba(20, 40, 140, 140));
    // The painter is a temporary that ends with this statement, so drawing is finished before the
    // bitmap is returned. The bar spans columns 10 to 84 and leaves some of the plate visible on
    // every side.
    QPainter(&bitmap).fillRect(QRect(10, 9, 75, 19), QColor(230, 110, 20));
    return bitmap;
}

// A layer of a composed test frame: a movie shown from `start` seconds on.
struct LayerCase
{
    const char *source;
    QTransform transform;
    float opacity = 1;
    // A start after zero leaves the track empty at the time that composed asks for, so the layer
    // is present in the instruction but has no picture.
    double start = 0;
};

// The first frame of `layers` (top first) with the caption bitmap at `caption`, composed for
// `output`.
Result<OutputFrame> composed(const QList<LayerCase> &layers, QSizeF renderSize, QRectF caption,
                             FrameCompositor::Output output)
{
    Composition tracks;
    QList<CompositorInstruction::Layer> placed;
    // Each layer gets a track of its own, and the list order is kept in the instruction, because
    // that order decides which picture covers which.
    for (const LayerCase &layer : layers) {
        const auto movie = Asset::open(fixtures::media(QString::fromLatin1(layer.source))).value();
        const int32_t id = tracks.addTrack(TrackType::video);
        tracks.track(id)->insertTimeRange({MediaTime(), movie->duration()}, movie,
                                          *movie->firstTrack(TrackType::video),
                                          MediaTime::compositionTime(layer.start));
        placed.append({id, layer.transform, std::nullopt, layer.opacity});
    }
    FrameCompositor compositor(
        std::make_unique<CompositionFrameSource>(tracks, CompositionFrameSource::Options {}), output);
    VideoComposition composition;
    composition.renderSize = renderSize;
    const CompositorInstruction::Overlay bitmap {0, 10, {captionBitmap(), caption, 0}};
    composition.instructions.append(CompositorInstruction({MediaTime(), MediaTime(10, 1)}, placed, {bitmap}));
    compositor.setVideoComposition(composition);
    // The canvas is as large as the render size, so no extra scaling comes between the row's
    // coordinates and the pixels. The result is taken before the local compositor goes out of
    // scope.
    return compositor.startRequest(MediaTime(), renderSize.toSize()).result();
}

Result<OutputFrame> composed(const PlanesCase &row, FrameCompositor::Output output)
{
    QList<LayerCase> layers;
    // Without a source the layer list stays empty, and the frame consists of the caption on the
    // empty canvas.
    if (row.source)
        layers.append({row.source, row.transform, row.opacity});
    return composed(layers, row.renderSize, row.caption, output);
}

// A drawn frame converted for the encoder, as the writer converts it.
Frame encoderPlanesOf(const OutputFrame &drawn)
{
    // Format, width and height must be set before the buffer is requested, since
    // av_frame_get_buffer works out the plane sizes from them. If the allocation fails an empty
    // frame is returned, which callers have to test before reading planes.
    Frame converted = makeFrame();
    converted->format = AV_PIX_FMT_YUV420P;
    converted->width = drawn.size().width();
    converted->height = drawn.size().height();
    if (av::ffmpeg().av_frame_get_buffer(converted.get(), 64) < 0)
        return {};
    bgraToYuv420(drawn.image(), *converted);
    return converted;
}

// The root mean square of the differences of two planes over `area` (in samples of that plane).
double planeDifference(const AVFrame &a, const AVFrame &b, int plane, const QRect &area)
{
    // Reads one byte per sample, so both frames must hold eight-bit planes. The area must not be
    // empty, as its size is the divisor, and must lie inside both planes, as nothing is clipped
    // here. Each frame uses its own linesize because their row padding may differ.
    double squares = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const double difference = double(a.data[plane][y * a.linesize[plane] + x])
                - double(b.data[plane][y * b.linesize[plane] + x]);
            squares += difference * difference;
        }
    return std::sqrt(squares / (double(area.width()) * area.height()));
}

// An export frame with nothing to blend goes to the encoder as planes, and holds what the drawn
// frame converted for the encoder holds; every other frame is drawn.
TEST_P(EncoderPlanes, skipDrawingOnlyWhereThePlanesComeOutTheSame)
{
    const PlanesCase &row = GetParam();
    const Result<OutputFrame> planes = composed(row, FrameCompositor::Output::encoderPlanes);
    ASSERT_TRUE(planes.ok()) << qPrintable(planes.error().message);
    EXPECT_TRUE(planes->description().contains(QLatin1String(row.format)))
        << qPrintable(planes->description());
    // A drawn frame has no planes to compare, so for such a row the check of the description is
    // the whole test.
    if (!planes->planes())
        return;
    const Result<OutputFrame> drawn = composed(row, FrameCompositor::Output::pictures);
    ASSERT_TRUE(drawn.ok());
    const QSize size = drawn->size();
    const Frame converted = encoderPlanesOf(*drawn);
    ASSERT_TRUE(converted);
    // The whole picture, and the caption alone, where blending shows.
    const QRect whole(QPoint(0, 0), size);
    // The caption is measured separately because the whole picture would dilute its errors. It
    // covers 3737 of 2073600 pixels in a 1920 x 1080 frame, so an error of 20 throughout it would
    // come out as only 0.85 overall. Intersecting keeps the reads inside the planes: a caption at
    // (1870, -17) leaves 50 x 20 pixels.
    for (const QRect &area : {whole, row.caption.toRect().intersected(whole)}) {
        EXPECT_LT(planeDifference(*planes->planes(), *converted, 0, area), 1.0)
            << "luma of " << ::testing::PrintToString(area);
        // Halves the area for the chroma planes, rounding the origin down and the size up. The
        // caption at (33, 71) of 101 x 37 becomes (16, 35) of 51 x 19, which includes the blocks
        // that its edges only partly cover.
        const QRect chroma(area.left() / 2, area.top() / 2, (area.width() + 1) / 2, (area.height() + 1) / 2);
        for (int plane = 1; plane <= 2; ++plane)
            EXPECT_LT(planeDifference(*planes->planes(), *converted, plane, chroma), 1.0)
                << "chroma plane " << plane << " of " << ::testing::PrintToString(area);
    }
}

// Scales first and then moves, so the offset is in canvas pixels. It fits 3840 x 2160 into 1080 x
// 1920: 1080 / 3840 = 0.28125, and (1920 - 607.5) / 2 = 656.25.
const QTransform kFittedFourK
    = QTransform::fromScale(0.28125, 0.28125) * QTransform::fromTranslate(0, 656.25);

// The rows expected as "420v" include a caption at odd coordinates, one partly outside the canvas
// and a fit with a fractional offset, so none of these alone may force drawing. The "BGRA" rows
// include a picture corner inside a chroma block, a caption stretched to twice its width, one
// moved by half a pixel, and a quarter turn.
INSTANTIATE_TEST_SUITE_P(
    FrameEngineMediaTest, EncoderPlanes,
    ::testing::Values(
        PlanesCase {
            "onePictureAtItsSize", "noise-1920x1080.mp4", {1920, 1080}, {}, 1, {33, 71, 101, 37}, "420v"},
        PlanesCase {"fittedAndReduced",
                    "noise-3840x2160.mp4",
                    {1080, 1920},
                    kFittedFourK,
                    1,
                    {500, 1400, 101, 37},
                    "420v"},
        PlanesCase {"captionsAlone", nullptr, {1080, 1920}, {}, 1, {34, 1601, 101, 37}, "420v"},
        PlanesCase {
            "captionHalfOutside", "noise-1920x1080.mp4", {1920, 1080}, {}, 1, {1870, -17, 101, 37}, "420v"},
        PlanesCase {"translucent", "noise-1920x1080.mp4", {1920, 1080}, {}, 0.8f, {33, 71, 101, 37}, "420v"},
        PlanesCase {"cornerOnAnOddPixel",
                    "noise-1920x1080.mp4",
                    {1920, 1080},
                    QTransform::fromScale(0.5, 0.5) * QTransform::fromTranslate(1, 1),
                    1,
                    {33, 71, 101, 37},
                    "BGRA"},
        PlanesCase {
            "stretchedCaption", "noise-1920x1080.mp4", {1920, 1080}, {}, 1, {33, 71, 202, 37}, "BGRA"},
        PlanesCase {
            "captionBetweenPixels", "noise-1920x1080.mp4", {1920, 1080}, {}, 1, {33.5, 71, 101, 37}, "BGRA"},
        PlanesCase {"turned",
                    "rotated.mp4",
                    {1080, 1920},
                    QTransform(0, 1, -1, 0, 1080, 0),
                    1,
                    {33, 71, 101, 37},
                    "BGRA"},
        PlanesCase {"smallUntaggedSourceOfBt601", "portrait.mp4", {180, 320}, {}, 1, {3, 7, 101, 37}, "BGRA"},
        PlanesCase {"tenBit422", "full-422-10bit.mkv", {66, 50}, {}, 1, {3, 7, 10, 10}, "BGRA"},
        PlanesCase {"oddSized", "odd-size.mkv", {65, 49}, {}, 1, {3, 7, 10, 10}, "BGRA"}),
    [](const ::testing::TestParamInfo<PlanesCase> &info) { return std::string(info.param.name); });

// Like PlanesCase, but with several layers and a rectangle in which the error is measured, so that
// untouched areas around the mix cannot improve the figure.
struct MixCase
{
    const char *name;
    QSizeF renderSize;
    // Top first.
    QList<LayerCase> layers;
    QRectF caption;
    // Where pictures mix: the peak signal-to-noise ratio is measured there.
    QRect mixed;
    // "420v" when the frame goes to the encoder as planes, "BGRA" when it is drawn.
    const char *format;
};

void PrintTo(const MixCase &row, std::ostream *out)
{
    *out << row.name;
}

class MixedPictures : public ::testing::TestWithParam<MixCase>
{
};

// Pictures mixed by opacity on the planes come out as the drawn frame converted for the encoder
// does, each plane within noise of rounding; a frame with a picture the planes cannot take is drawn.
TEST_P(MixedPictures, mixOnThePlanesAsTheDrawnFrameDoes)
{
    const MixCase &row = GetParam();
    const Result<OutputFrame> planes
        = composed(row.layers, row.renderSize, row.caption, FrameCompositor::Output::encoderPlanes);
    ASSERT_TRUE(planes.ok()) << qPrintable(planes.error().message);
    EXPECT_TRUE(planes->description().contains(QLatin1String(row.format)))
        << qPrintable(planes->description());
    if (!planes->planes())
        return;
    const Result<OutputFrame> drawn
        = composed(row.layers, row.renderSize, row.caption, FrameCompositor::Output::pictures);
    ASSERT_TRUE(drawn.ok());
    const Frame converted = encoderPlanesOf(*drawn);
    ASSERT_TRUE(converted);
    // The odd inset at (100, 200) of 641 x 361 gives chroma (50, 100) of 321 x 181. Rounding the
    // size up includes the last column and row, where a chroma sample is shared between the inset
    // and what lies beneath it.
    const QRect chroma(row.mixed.left() / 2, row.mixed.top() / 2, (row.mixed.width() + 1) / 2,
                       (row.mixed.height() + 1) / 2);
    for (int plane = 0; plane < 3; ++plane) {
        const double rms = planeDifference(*planes->planes(), *converted, plane, plane ? chroma : row.mixed);
        // Identical planes have no error to divide by, so they get a fixed 99. The limit of 42 dB
        // corresponds to a root mean square difference of about 2 steps out of 255, looser than
        // the 1 allowed where pictures are not mixed.
        const double psnr = rms > 0 ? 20 * std::log10(255 / rms) : 99;
        // Indexing the literal picks the plane's letter, so the report holds psnrY, psnrU and
        // psnrV. They are recorded before the check and are there for passing runs too.
        RecordProperty(std::string("psnr") + "YUV"[plane], QByteArray::number(psnr, 'f', 1).toStdString());
        EXPECT_GT(psnr, 42) << "plane " << plane;
    }
}

// Halves a 1920 x 1080 picture and centres it. The corner at (480, 270) and the size of 960 x 540
// are even, so the inset's edges coincide with chroma blocks.
const QTransform kHalfInset = QTransform::fromScale(0.5, 0.5) * QTransform::fromTranslate(480, 270);
const QRect kHalfInsetRect(480, 270, 960, 540);
// Gives a 1920 x 1080 source exactly 641 x 361 pixels from an even corner, so only the right and
// bottom edges cut through chroma blocks.
const QTransform kOddInset
    = QTransform::fromScale(641.0 / 1920, 361.0 / 1080) * QTransform::fromTranslate(100, 200);

// Captions at (501, 300) lie over the inset and are blended onto mixed pixels; those at (20, 20)
// stay clear of it. In twoTranslucent the small noise picture lies wholly inside the larger inset,
// so three pictures mix there. The inset that starts at one second and the one with zero opacity
// must leave the lower picture unchanged. Moving the inset by one pixel, to column 481, is enough
// to require drawing.
INSTANTIATE_TEST_SUITE_P(
    FrameEngineMediaTest, MixedPictures,
    ::testing::Values(
        MixCase {"translucentOverPicture",
                 {1920, 1080},
                 {{"green-violet.mp4", kHalfInset, 0.8f}, {"blue-gold.mp4", {}}},
                 {501, 300, 101, 37},
                 kHalfInsetRect,
                 "420v"},
        MixCase {"translucentOnBlack",
                 {1920, 1080},
                 {{"green-violet.mp4", kHalfInset, 0.5f}},
                 {501, 300, 101, 37},
                 kHalfInsetRect,
                 "420v"},
        MixCase {"opaqueOverPicture",
                 {1920, 1080},
                 {{"green-violet.mp4", kHalfInset, 1}, {"blue-gold.mp4", {}}},
                 {501, 300, 101, 37},
                 kHalfInsetRect,
                 "420v"},
        MixCase {"oddSizedInset",
                 {1920, 1080},
                 {{"green-violet.mp4", kOddInset, 0.6f}, {"blue-gold.mp4", {}}},
                 {20, 20, 101, 37},
                 {100, 200, 641, 361},
                 "420v"},
        MixCase {"twoTranslucent",
                 {1920, 1080},
                 {{"noise-1920x1080.mp4",
                   QTransform::fromScale(0.25, 0.25) * QTransform::fromTranslate(800, 400), 0.5f},
                  {"green-violet.mp4", kHalfInset, 0.8f},
                  {"blue-gold.mp4", {}}},
                 {20, 20, 101, 37},
                 kHalfInsetRect,
                 "420v"},
        MixCase {"insetNotShowingYet",
                 {1920, 1080},
                 {{"green-violet.mp4", kHalfInset, 0.8f, 1}, {"blue-gold.mp4", {}}},
                 {20, 20, 101, 37},
                 kHalfInsetRect,
                 "420v"},
        MixCase {"invisibleInset",
                 {1920, 1080},
                 {{"green-violet.mp4", kHalfInset, 0}, {"blue-gold.mp4", {}}},
                 {20, 20, 101, 37},
                 kHalfInsetRect,
                 "420v"},
        MixCase {
            "insetOnAnOddPixel",
            {1920, 1080},
            {{"green-violet.mp4", kHalfInset *QTransform::fromTranslate(1, 0), 0.8f}, {"blue-gold.mp4", {}}},
            {20, 20, 101, 37},
            kHalfInsetRect,
            "BGRA"},
        MixCase {
            "overSmallUntaggedBt601",
            {180, 320},
            {{"full-hd.mp4",
              QTransform::fromScale(90.0 / 1920, 50.0 / 1080) * QTransform::fromTranslate(44, 100), 0.8f},
             {"portrait.mp4", {}}},
            {3, 7, 101, 37},
            {44, 100, 90, 50},
            "BGRA"}),
    [](const ::testing::TestParamInfo<MixCase> &info) { return std::string(info.param.name); });

// Checks that a file which disappears after the asset was opened yields a failed result that names
// the file, and not a black frame or a crash.
TEST(FrameEngineMediaTest, aSourceThatCannotBeOpenedFailsTheFrameWithItsName)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("vanished.mp4"));
    ASSERT_TRUE(QFile::copy(fixtures::media(QStringLiteral("portrait.mp4")), copy));
    const auto movie = Asset::open(copy).value();
    // The order matters: the asset must be opened while the copy exists, so that its duration and
    // track can be used below, and the copy must be gone before the compositor asks for a picture.
    ASSERT_TRUE(QFile::remove(copy));
    Composition tracks;
    const int32_t id = tracks.addTrack(TrackType::video);
    tracks.track(id)->insertTimeRange({MediaTime(), movie->duration()}, movie,
                                      *movie->firstTrack(TrackType::video), MediaTime());
    FrameCompositor compositor(
        std::make_unique<CompositionFrameSource>(tracks, CompositionFrameSource::Options {}));
    VideoComposition composition;
    composition.renderSize = QSizeF(180, 320);
    composition.instructions.append(CompositorInstruction(
        {MediaTime(), movie->duration()}, {CompositorInstruction::Layer {id, {}, {}, 1}}, {}));
    compositor.setVideoComposition(composition);
    const Result<OutputFrame> frame = compositor.startRequest(MediaTime(), QSize(180, 320)).result();
    // Building the composition is expected to succeed without the file; the failure has to arrive
    // through the frame's result.
    ASSERT_FALSE(frame.ok());
    EXPECT_TRUE(frame.error().message.contains(QStringLiteral("vanished.mp4")))
        << frame.error().message.toStdString();
}

} // namespace
