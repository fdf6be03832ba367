/*
 * Drives the frame compositor with still pictures in place of decoded video and reads single
 * pixels of what comes out. A Bench sets a composition of one instruction from 0 to 10 seconds,
 * starts a request and waits for its result. The frame source hands out images by track ID and
 * records which were asked for, so a test can tell a layer that was skipped from one that was
 * drawn over. Other tests start requests without waiting, to check a change of composition and
 * abandonment. The debug log is checked in a second process.
 */
#include "render/frames/FrameCompositor.h"
#include "fixtures/SuiteMain.h"
#include "platform/av/libraries/FFmpeg.h"
#include "platform/av/pictures/ColorMapping.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSemaphore>

#include <gtest/gtest.h>

#include <cmath>

using av::CompositorInstruction;
using av::MediaTime;
using Layer = av::CompositorInstruction::Layer;
using Overlay = av::CompositorInstruction::Overlay;

namespace {

// Decoded pictures by track id, handed out as they are: the compositor alone, without decoding.
class StillFrames : public av::FrameSource
{
public:
    QHash<int32_t, QImage> images;
    QList<int32_t> asked;

    Result<std::optional<av::SourceFrame>> frame(int32_t trackID, const MediaTime &, av::DynamicRange range,
                                                 const av::PictureSizeFor &) override
    {
        asked.append(trackID);
        if (!images.contains(trackID))
            return std::optional<av::SourceFrame>();
        return std::optional<av::SourceFrame>(
            av::SourceFrame {images[trackID].convertToFormat(av::workingFormat(range)),
                             MediaTime(),
                             av::ColorTransfer::bt709,
                             {}});
    }
};

QImage solid(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

struct Bench
{
    // Points into the source that the compositor owns, so it is good as long as the compositor
    // lives.
    StillFrames *frames = nullptr;
    std::unique_ptr<FrameCompositor> compositor;

    Bench()
    {
        auto source = std::make_unique<StillFrames>();
        frames = source.get();
        compositor = std::make_unique<FrameCompositor>(std::move(source));
    }

    void compose(QSizeF renderSize, QList<Layer> layers, QList<Overlay> overlays = {},
                 av::VideoColor color = av::VideoColor::sdr())
    {
        av::VideoComposition composition;
        composition.renderSize = renderSize;
        composition.color = color;
        // 6000 / 600 makes the instruction end at 10 seconds; a request beyond it finds no
        // instruction.
        composition.instructions.append(CompositorInstruction({MediaTime(0, 600), MediaTime(6000, 600)},
                                                              std::move(layers), std::move(overlays)));
        compositor->setVideoComposition(composition);
    }

    Result<av::OutputFrame> render(MediaTime time, QSize context)
    {
        return compositor->startRequest(time, context).result();
    }

    QRgb pixel(MediaTime time, QSize context, QPoint at)
    {
        Result<av::OutputFrame> frame = render(time, context);
        EXPECT_TRUE(frame.ok());
        // A failed frame gives 0, fully transparent, which differs from the opaque black of
        // qRgb(0, 0, 0), so it cannot pass for a black pixel.
        return frame.ok() ? frame->image().pixel(at) : 0;
    }
};

Layer layer(int32_t trackID, QTransform transform = {}, float opacity = 1)
{
    Layer made;
    made.trackID = trackID;
    made.transform = transform;
    made.opacity = opacity;
    return made;
}

Overlay overlay(double start, double end, QRectF frame, QColor color)
{
    return Overlay {start, end, {solid(frame.size().toSize(), color), frame, 0}};
}

const QSize square(64, 64);

TEST(FrameCompositorTest, layersAreDrawnFromTheLastToTheFirst)
{
    Bench bench;
    bench.frames->images = {{1, solid(square, Qt::red)}, {2, solid(square, Qt::blue)}};
    bench.compose(square, {layer(1), layer(2)});
    EXPECT_EQ(bench.pixel(MediaTime(), square, {10, 10}), qRgb(255, 0, 0));
    bench.compose(square, {layer(2), layer(1)});
    EXPECT_EQ(bench.pixel(MediaTime(), square, {10, 10}), qRgb(0, 0, 255));
}

TEST(FrameCompositorTest, opacityFadesColourAndAlphaAlike)
{
    struct Row
    {
        float opacity;
        int red;
    };
    // Opacity is held to 0 to 1 and a NaN counts as 1. Over black, red comes out as 255 x opacity:
    // 0.25 gives 63.75, about 64, and the tolerance of 1 takes up the rounding.
    const Row rows[]
        = {{0.5f, 128}, {0, 0}, {-1, 0}, {1, 255}, {1.5f, 255}, {std::nanf(""), 255}, {0.25f, 64}};
    Bench bench;
    bench.frames->images = {{1, solid(square, Qt::red)}};
    for (const Row &row : rows) {
        bench.compose(square, {layer(1, {}, row.opacity)});
        EXPECT_NEAR(qRed(bench.pixel(MediaTime(), square, {5, 5})), row.red, 1) << row.opacity;
    }
}

TEST(FrameCompositorTest, aCropKeepsItsPartInPlaceAndOneOutsideDrawsNothing)
{
    QImage halves = solid(square, Qt::green);
    for (int y = 0; y < 64; ++y)
        for (int x = 32; x < 64; ++x)
            halves.setPixel(x, y, qRgb(255, 0, 0));
    Bench bench;
    bench.frames->images = {{1, halves}};
    Layer cropped = layer(1);
    // Keeps the right, red half. It has to stay at x 32 to 63: were the cut part moved to the
    // origin, the pixel at 10 would be red.
    cropped.cropRect = QRectF(32, 0, 32, 64);
    bench.compose(square, {cropped});
    EXPECT_EQ(bench.pixel(MediaTime(), square, {10, 10}), qRgb(0, 0, 0));
    EXPECT_EQ(bench.pixel(MediaTime(), square, {50, 10}), qRgb(255, 0, 0));
    cropped.cropRect = QRectF(100, 100, 20, 20);
    bench.compose(square, {cropped});
    EXPECT_EQ(bench.pixel(MediaTime(), square, {50, 10}), qRgb(0, 0, 0));
}

TEST(FrameCompositorTest, theLayerTransformTurnsARotatedSource)
{
    // Stored 40 x 20 with the left half red; turned a quarter clockwise into a 20 x 40 canvas the
    // left half becomes the top half.
    QImage stored = solid(QSize(40, 20), Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            stored.setPixel(x, y, qRgb(255, 0, 0));
    Bench bench;
    bench.frames->images = {{1, stored}};
    // The matrix sends stored (x, y) to (20 - y, x): stored column 5 becomes row 5, in the red
    // half, and column 35 becomes row 35, in the blue one.
    bench.compose(QSizeF(20, 40), {layer(1, QTransform(0, 1, -1, 0, 20, 0))});
    EXPECT_EQ(bench.pixel(MediaTime(), QSize(20, 40), {10, 5}), qRgb(255, 0, 0));
    EXPECT_EQ(bench.pixel(MediaTime(), QSize(20, 40), {10, 35}), qRgb(0, 0, 255));
}

TEST(FrameCompositorTest, layersUnderAnOpaqueLayerCoveringTheCanvasAreNeitherDecodedNorDrawn)
{
    struct Row
    {
        const char *top;
        Layer layer;
        std::optional<QRectF> crop;
        QSize size;
        bool bottomShows;
    };
    // The first three rows fill all 64 x 64 pixels with opaque picture; scaled by 2 from -8, for
    // example, it reaches 120. The others let something through: tilted by 10 degrees about the
    // origin, the picture leaves the corner at (63, 63) free.
    const Row rows[] = {
        {"upright", layer(1), {}, square, false},
        {"enlarged and moved", layer(1, QTransform::fromTranslate(-8, -8).scale(2, 2)), {}, square, false},
        {"quarter turn", layer(1, QTransform(0, 1, -1, 0, 64, 0)), {}, square, false},
        {"faded", layer(1, {}, 0.5f), {}, square, true},
        {"smaller", layer(1), {}, QSize(32, 64), true},
        {"cropped", layer(1), QRectF(0, 0, 64, 32), square, true},
        {"tilted", layer(1, QTransform().rotate(10)), {}, square, true},
    };
    for (const Row &row : rows) {
        Bench bench;
        bench.frames->images = {{1, solid(row.size, Qt::red)}, {2, solid(square, Qt::blue)}};
        Layer top = row.layer;
        top.cropRect = row.crop;
        bench.compose(square, {top, layer(2)});
        // The far corner is the place that a smaller, cropped or tilted top layer leaves free. The
        // faded row is checked by its decode alone, as its corner is a blend.
        const QRgb corner = bench.pixel(MediaTime(), square, {63, 63});
        // A hidden layer must not even be asked for, which the pixels alone could not show.
        EXPECT_EQ(bench.frames->asked.contains(2), row.bottomShows) << row.top;
        // Corners show the layer under one that leaves them, and the hiding layer itself to the edge.
        if (!row.bottomShows)
            EXPECT_EQ(corner, qRgb(255, 0, 0)) << row.top;
        else if (row.layer.opacity == 1)
            EXPECT_EQ(corner, qRgb(0, 0, 255)) << row.top;
    }
}

TEST(FrameCompositorTest, overlaysShowFromHalfAMillisecondBeforeTheirStartToBeforeTheirEnd)
{
    struct Row
    {
        MediaTime time;
        bool shows;
    };
    // For an overlay from 2 to 4 the visible span is 1.9995 to 3.9995, the start included and the
    // end not. Both edges shift by the same half millisecond, so the overlay still shows for 2
    // seconds.
    const Row rows[] = {
        {MediaTime(19990, 10000), false}, {MediaTime(19995, 10000), true},  {MediaTime(3, 1), true},
        {MediaTime(39990, 10000), true},  {MediaTime(39995, 10000), false}, {MediaTime(4, 1), false},
    };
    Bench bench;
    bench.compose(square, {}, {overlay(2, 4, QRectF(0, 0, 32, 32), Qt::white)});
    for (const Row &row : rows)
        EXPECT_EQ(bench.pixel(row.time, square, {10, 10}) == qRgb(255, 255, 255), row.shows)
            << row.time.seconds();
}

TEST(FrameCompositorTest, anInstructionWithoutLayersIsBlackUnderItsOverlays)
{
    Bench bench;
    bench.compose(square, {}, {overlay(0, 10, QRectF(8, 8, 16, 16), Qt::white)});
    EXPECT_EQ(bench.pixel(MediaTime(), square, {12, 12}), qRgb(255, 255, 255));
    EXPECT_EQ(bench.pixel(MediaTime(), square, {40, 40}), qRgb(0, 0, 0));
}

TEST(FrameCompositorTest, aSmallerRenderContextReceivesTheWholePictureScaled)
{
    Bench bench;
    // Covers the left 540 of 1080 canvas columns. At half size the edge falls at column 270,
    // between the pixels read at 200 and 300, and the overlay's 980 to 1080 becomes 490 to 540.
    bench.frames->images = {{1, solid(QSize(540, 1920), Qt::red)}};
    bench.compose(QSizeF(1080, 1920), {layer(1)}, {overlay(0, 10, QRectF(980, 1820, 100, 100), Qt::white)});
    const Result<av::OutputFrame> frame = bench.render(MediaTime(), QSize(540, 960));
    ASSERT_TRUE(frame.ok());
    EXPECT_EQ(frame->size(), QSize(540, 960));
    EXPECT_EQ(frame->image().pixel(200, 480), qRgb(255, 0, 0));
    EXPECT_EQ(frame->image().pixel(300, 480), qRgb(0, 0, 0));
    EXPECT_EQ(frame->image().pixel(520, 940), qRgb(255, 255, 255));
}

TEST(FrameCompositorTest, sdrFramesAreBgraTaggedBt709)
{
    Bench bench;
    bench.compose(square, {});
    const Result<av::OutputFrame> frame = bench.render(MediaTime(), square);
    ASSERT_TRUE(frame.ok());
    EXPECT_EQ(frame->image().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(frame->planes(), nullptr);
    EXPECT_EQ(frame->color(), av::VideoColor::sdr());
    EXPECT_EQ(frame->description(), QStringLiteral("64x64 BGRA ITU_R_709_2"));
}

int lumaAt(const av::OutputFrame &frame, QPoint at)
{
    const AVFrame *planes = frame.planes();
    // linesize counts bytes, so the row is found before the cast; the column then counts 16-bit
    // samples, each holding one 10-bit value.
    return reinterpret_cast<const uint16_t *>(planes->data[0] + at.y() * planes->linesize[0])[at.x()];
}

TEST(FrameCompositorTest, hlgCompositionsGiveTenBitBt2020HlgWithOverlaysTwiceAsBright)
{
    // An HLG signal of 75 % is SDR white; a white overlay gets twice that light.
    const int signal75 = int(std::lround(0.75 * 255));
    Bench bench;
    bench.frames->images = {{1, solid(square, QColor(signal75, signal75, signal75))}};
    bench.compose(square, {layer(1)}, {overlay(0, 10, QRectF(0, 0, 16, 16), Qt::white)},
                  av::VideoColor::hlg());
    const Result<av::OutputFrame> frame = bench.render(MediaTime(), square);
    ASSERT_TRUE(frame.ok());
    ASSERT_NE(frame->planes(), nullptr);
    EXPECT_TRUE(frame->image().isNull());
    EXPECT_EQ(frame->planes()->format, AV_PIX_FMT_YUV420P10LE);
    EXPECT_EQ(frame->planes()->color_primaries, AVCOL_PRI_BT2020);
    EXPECT_EQ(frame->planes()->color_trc, AVCOL_TRC_ARIB_STD_B67);
    EXPECT_EQ(frame->planes()->colorspace, AVCOL_SPC_BT2020_NCL);
    EXPECT_EQ(frame->color(), av::VideoColor::hlg());
    EXPECT_EQ(frame->description(), QStringLiteral("64x64 x420 ITU_R_2100_HLG"));
    // Video range 10-bit luma: 64 + 876 x signal.
    EXPECT_NEAR(lumaAt(*frame, {40, 40}), 64 + 876 * 0.75, 4);
    // Twice the light is far less than twice the signal, as the HLG curve is logarithmic in its
    // upper part: 0.75 rises to 0.8607, luma 721 to about 818.
    EXPECT_NEAR(lumaAt(*frame, {8, 8}), 64 + 876 * 0.8607, 4);
}

TEST(FrameCompositorTest, aTimeWithoutInstructionFailsOnlyThatRequest)
{
    Bench bench;
    bench.compose(square, {});
    const Result<av::OutputFrame> missing = bench.render(MediaTime(11, 1), square);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message,
              QStringLiteral("The frame compositor has no instruction for this time."));
    // The same compositor has to go on working: neither a missing instruction nor an empty context
    // may spoil the request that follows.
    EXPECT_TRUE(bench.render(MediaTime(1, 1), square).ok());
    EXPECT_FALSE(bench.render(MediaTime(1, 1), QSize(0, 0)).ok());
    EXPECT_TRUE(bench.render(MediaTime(1, 1), square).ok());
}

TEST(FrameCompositorTest, aNewVideoCompositionTakesOverBetweenFrames)
{
    Bench bench;
    bench.frames->images = {{1, solid(square, Qt::red)}, {2, solid(square, Qt::blue)}};
    bench.compose(square, {layer(1)});
    // Not waited for before the composition changes: each request has to use the composition that
    // was set when it was started, whenever it is drawn.
    QFuture<Result<av::OutputFrame>> before = bench.compositor->startRequest(MediaTime(), square);
    bench.compose(square, {layer(2)});
    QFuture<Result<av::OutputFrame>> after = bench.compositor->startRequest(MediaTime(), square);
    EXPECT_EQ(before.result()->image().pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(after.result()->image().pixel(5, 5), qRgb(0, 0, 255));
}

// Holds the first picture asked for until the test lets it go.
class GatedFrames : public StillFrames
{
public:
    QSemaphore entered;
    QSemaphore released;

    Result<std::optional<av::SourceFrame>> frame(int32_t trackID, const MediaTime &time,
                                                 av::DynamicRange range,
                                                 const av::PictureSizeFor &sizeFor) override
    {
        // asked is still empty for the first call, since the base class appends to it afterwards;
        // later calls pass straight through.
        if (asked.isEmpty()) {
            entered.release();
            released.acquire();
        }
        return StillFrames::frame(trackID, time, range, sizeFor);
    }
};

TEST(FrameCompositorTest, anAbandonedCompositorDecodesNoFurtherLayer)
{
    auto source = std::make_unique<GatedFrames>();
    GatedFrames &frames = *source;
    FrameCompositor compositor(std::move(source));
    frames.images
        = {{1, solid(square, Qt::red)}, {2, solid(square, Qt::green)}, {3, solid(square, Qt::blue)}};
    av::VideoComposition composition;
    composition.renderSize = square;
    // Half opacity keeps the upper layers from hiding the lower ones, which would leave tracks 2
    // and 3 undecoded even without the abandonment.
    composition.instructions.append(CompositorInstruction(
        {MediaTime(0, 600), MediaTime(6000, 600)},
        {layer(1, {}, 0.5f), layer(2, {}, 0.5f), layer(3, {}, 0.5f)}, QList<Overlay>()));
    compositor.setVideoComposition(composition);

    QFuture<Result<av::OutputFrame>> gathering = compositor.startRequest(MediaTime(), square);
    QFuture<Result<av::OutputFrame>> queued = compositor.startRequest(MediaTime(1, 1), square);
    // Waits until the first request is inside its decode. Abandoning sooner could stop it before
    // track 1 was asked for, and the last check would fail by chance.
    frames.entered.acquire();
    compositor.abandon();
    // Has to come before result() below: the held decode would otherwise keep the first request
    // from finishing.
    frames.released.release();
    QFuture<Result<av::OutputFrame>> later = compositor.startRequest(MediaTime(2, 1), square);
    for (const QFuture<Result<av::OutputFrame>> &future : {gathering, queued, later}) {
        const Result<av::OutputFrame> frame = future.result();
        ASSERT_FALSE(frame.ok());
        EXPECT_EQ(frame.error().message, QStringLiteral("The frame is no longer wanted."));
    }
    // The decode under way runs to its end; after it, tracks 2 and 3 and the other two requests
    // ask for nothing.
    EXPECT_EQ(frames.asked, QList<int32_t>({1}));
}

TEST(FrameCompositorTest, framesHandedOutKeepTheirPixelsWhileLaterFramesRender)
{
    Bench bench;
    bench.frames->images = {{1, solid(square, Qt::red)}, {2, solid(square, Qt::blue)}};
    bench.compose(square, {layer(1)});
    // Held while five more frames render: if the compositor drew into a buffer that a caller still
    // holds, a red frame here would turn blue.
    QList<av::OutputFrame> kept;
    for (int i = 0; i < 5; ++i)
        kept.append(bench.render(MediaTime(), square).value());
    bench.compose(square, {layer(2)});
    for (int i = 0; i < 5; ++i)
        bench.render(MediaTime(), square).value();
    for (const av::OutputFrame &frame : kept)
        EXPECT_EQ(frame.image().pixel(5, 5), qRgb(255, 0, 0));
}

// Global because a Qt message handler is a plain function pointer and cannot capture anything.
QStringList logged;

void collect(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (QByteArray(context.category) == "vistrel.compositor")
        logged.append(message);
}

// The log switch is read once per process, so the log is checked in a copy of the suite started
// with it set.
TEST(FrameCompositorLogChild, writesFramesOneToFortyAndEveryHundredth)
{
    if (!qEnvironmentVariableIsSet(fixtures::kChildVariable))
        GTEST_SKIP() << "runs only in a copy started by "
                        "FrameCompositorTest.theDebugLogWritesFramesOneToFortyAndEveryHundredth";
    ASSERT_TRUE(FrameCompositor::logging());
    Bench bench;
    bench.frames->images = {{1, solid(square, Qt::red)}};
    bench.compose(square, {layer(1)});
    logged.clear();
    QtMessageHandler previous = qInstallMessageHandler(collect);
    for (int i = 0; i < 201; ++i)
        (void)bench.render(MediaTime(i, 600), square);
    (void)bench.render(MediaTime(20, 1), square);
    // Put back before the checks, since a failing ASSERT returns at once and would leave collect()
    // installed.
    qInstallMessageHandler(previous);
    // Frames 1 to 40, 100 and 200 make 42 lines out of 201 frames. The last request, at 20
    // seconds, has no instruction and must add none.
    ASSERT_EQ(logged.size(), 42);
    const QRegularExpression first(
        QStringLiteral("^compositor #1 t=0\\.000 context=64x64 sources=\\[1:64x64 BGRA ITU_R_709_2\\] "
                       "out=64x64 BGRA ITU_R_709_2 \\d+ms$"));
    EXPECT_TRUE(first.match(logged.first()).hasMatch()) << logged.first().toStdString();
    // Frame 100 is drawn with i = 99, and 99 / 600 = 0.165 seconds.
    EXPECT_TRUE(logged[40].startsWith(QStringLiteral("compositor #100 t=0.165 ")))
        << logged[40].toStdString();
    EXPECT_TRUE(logged[41].startsWith(QStringLiteral("compositor #200 "))) << logged[41].toStdString();
}

TEST(FrameCompositorTest, theDebugLogWritesFramesOneToFortyAndEveryHundredth)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(fixtures::kChildVariable, "1");
    environment.insert(QStringLiteral("VISTREL_DEBUG_COMPOSITOR"), QString());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Starts this same program with a filter for the child test alone, so the copy does not start
    // copies of its own. The filter spells out the test's name and has to follow any renaming.
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=FrameCompositorLogChild.writesFramesOneToFortyAndEveryHundredth"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // An exit code of 0 is not enough: a skipped test or a filter that matches nothing can give it
    // too.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}

} // namespace
