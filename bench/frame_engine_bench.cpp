// Frames per second of the frame engine at 1080 x 1920 with three layers and two overlays: the
// compositor alone (sources decoded beforehand) on one core, SDR and HLG; and decoding plus
// compositing on all cores, as export runs it. Also writes sample frames and caption bitmaps as PNG
// for a person to look at.
//
// usage: bench_frame_engine [output folder, default frame-samples]
#include "SmokeRun.h"
#include "platform/av/pictures/ColorMapping.h"
#include "platform/av/reading/FrameSource.h"
#include "render/captions/CaptionRenderer.h"
#include "render/frames/FrameCompositor.h"
#include "styles/FontRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent>

#include <cstdio>

using namespace av;

namespace {

// Generates test movies with ffmpeg, stacks them as three video tracks under two overlays, and
// times how fast FrameCompositor turns them into frames. threeTracks supplies the sources and
// composition the layer plan, and the two must agree on track IDs 1, 2 and 3. compositorAlone puts
// DecodedOnce between compositor and decoder, so its timed loop reuses pictures, while
// decodeAndComposite gives each worker a stretch of the movie and a compositor of its own. main
// makes the movies first, runs the measurements one after another so that they don't compete for
// cores, and saves the samples last.
constexpr QSize kCanvas(1080, 1920);
const int kFrames = smokeOr(30, 150);
// The length of each movie, in seconds.
const int kSeconds = smokeOr(2, 10);

// Blocks until ffmpeg exits. QProcess::execute gives a negative number when the program can't be
// started or crashes, so a missing ffmpeg counts as failure just as a nonzero exit code does.
bool makeMovie(const QString &path, QSize size, double seconds, bool hlg)
{
    const QString picture = QStringLiteral("testsrc2=size=%1x%2:rate=30:duration=%3")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(seconds);
    QStringList args {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                      QStringLiteral("error"),        QStringLiteral("-y"),
                      QStringLiteral("-f"),           QStringLiteral("lavfi"),
                      QStringLiteral("-i"),           picture};
    // The HLG movie has ten bits per sample and is tagged with BT.2020 primaries and the HLG
    // transfer curve (arib-std-b67). The tags are what declares the stream to be HLG, so they have
    // to stay together with the pixel format.
    if (hlg)
        args << QStringLiteral("-c:v") << QStringLiteral("libx265") << QStringLiteral("-preset")
             << QStringLiteral("ultrafast") << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p10le")
             << QStringLiteral("-x265-params") << QStringLiteral("log-level=error")
             << QStringLiteral("-color_primaries") << QStringLiteral("bt2020") << QStringLiteral("-color_trc")
             << QStringLiteral("arib-std-b67") << QStringLiteral("-colorspace") << QStringLiteral("bt2020nc");
    else
        args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
             << QStringLiteral("veryfast") << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
    // The output path goes last because ffmpeg applies options to the file named after them.
    args << path;
    return QProcess::execute(QStringLiteral("ffmpeg"), args) == 0;
}

// The pictures of the first frame of each track, decoded once and handed out for every request.
class DecodedOnce : public FrameSource
{
public:
    // Keyed by track ID and dynamic range. Time and picture size are left out of the key, so an
    // entry fits only while the layers and the canvas stay the same, as they do within one
    // measurement.
    QHash<QPair<int32_t, int>, std::optional<SourceFrame>> frames;
    // Not owned. It must be set before the first request and outlive this object.
    CompositionFrameSource *decoder = nullptr;

    Result<std::optional<SourceFrame>> frame(int32_t trackID, const MediaTime &, DynamicRange range,
                                             const PictureSizeFor &sizeFor) override
    {
        const QPair<int32_t, int> key(trackID, int(range));
        // Testing for the key and not for a picture means that an empty answer is remembered too
        // and isn't asked for again. The decoder is asked for time zero whatever time the caller
        // wanted.
        if (!frames.contains(key))
            frames.insert(key, decoder->frame(trackID, MediaTime(), range, sizeFor).value());
        return frames.value(key);
    }
};

struct Movies
{
    std::shared_ptr<const Asset> portrait;
    std::shared_ptr<const Asset> landscape;
};

// Each track plays one whole movie from time zero. The portrait movie is used twice through the
// same shared asset, and every movie needs a video track because the result of firstTrack is
// dereferenced.
Composition threeTracks(const Movies &movies)
{
    Composition composition;
    const std::shared_ptr<const Asset> order[] = {movies.portrait, movies.landscape, movies.portrait};
    for (const auto &movie : order) {
        const int32_t id = composition.addTrack(TrackType::video);
        composition.track(id)->insertTimeRange({MediaTime(), movie->duration()}, movie,
                                               *movie->firstTrack(TrackType::video), MediaTime());
    }
    return composition;
}

// One instruction covers 0 to 100 seconds, well past the longest movie of 10 seconds, so every
// requested time falls inside it. The numbers 1, 2 and 3 in the layers rely on the order in which
// threeTracks adds its tracks.
VideoComposition composition(VideoColor color)
{
    // QTransform products apply the left factor first: a 1080 x 1920 picture shrinks to 432 x 768
    // and then moves to (600, 100), ending at (1032, 868), inside the canvas.
    CompositorInstruction::Layer top {
        1, QTransform::fromScale(0.4, 0.4) * QTransform::fromTranslate(600, 100), {}, 0.9f};
    // Fits 1920 x 1080 to the canvas width: 1920 * 0.5625 = 1080 and 1080 * 0.5625 = 607.5, and
    // (1920 - 607.5) / 2 = 656.25 centres it vertically. The crop runs from 100 to 1820, leaving
    // out 100 pixels on either side.
    CompositorInstruction::Layer middle {
        2, QTransform::fromScale(0.5625, 0.5625) * QTransform::fromTranslate(0, 656.25),
        QRectF(100, 0, 1720, 1080), 1};
    CompositorInstruction::Layer bottom {3, QTransform(), {}, 1};
    // Background and shadow are switched on whatever the preset says, so the measured caption has
    // both.
    CaptionStyle bar = CaptionStyle::presets().first();
    bar.backgroundEnabled = true;
    bar.shadowEnabled = true;
    const auto caption = CaptionRenderer::render(QStringLiteral("Every picture comes from one compositor"),
                                                 bar, CaptionPlacement(), kCanvas);
    const auto title = CaptionRenderer::bitmap(QStringLiteral("FRAME ENGINE"),
                                               CaptionStyle::textPresets().first(), kCanvas, 1);
    QList<CompositorInstruction::Overlay> overlays;
    overlays.append({0, 100, *caption});
    // Centres the title on x = 540, half the canvas width: a title 400 wide spans 340 to 740. Its
    // top edge is at 300.
    overlays.append(
        {0,
         100,
         {title->image, QRectF(QPointF(540 - title->size.width() / 2, 300), title->size), title->margin}});
    VideoComposition made;
    made.renderSize = kCanvas;
    made.color = color;
    made.instructions.append(
        CompositorInstruction({MediaTime(), MediaTime(100, 1)}, {top, middle, bottom}, overlays));
    return made;
}

double compositorAlone(const Movies &movies, VideoColor color, QImage *sample)
{
    CompositionFrameSource decoder(threeTracks(movies), {});
    auto source = std::make_unique<DecodedOnce>();
    source->decoder = &decoder;
    FrameCompositor compositor(std::move(source));
    compositor.setVideoComposition(composition(color));
    // Uncounted warm-up requests. The first ones fill DecodedOnce, so decoding is over before the
    // clock starts.
    for (int i = 0; i < 5; ++i)
        (void)compositor.startRequest(MediaTime(i, 30), kCanvas).result();
    QElapsedTimer clock;
    clock.start();
    // result() waits for each frame before the next is requested, so frames never overlap and the
    // rate is that of one request at a time.
    for (int i = 0; i < kFrames; ++i)
        (void)compositor.startRequest(MediaTime(i, 30), kCanvas).result();
    const double fps = kFrames / (clock.nsecsElapsed() / 1e9);
    // Taken after the rate is worked out, so it costs the measurement nothing. copy() makes a deep
    // copy that no longer depends on the output frame.
    if (sample)
        *sample = compositor.startRequest(MediaTime(), kCanvas).result()->image().copy();
    return fps;
}

// Decoding and compositing `count` frames from `first`, each worker with its own decoders.
bool renderStretch(const Movies &movies, VideoColor color, int first, int count, QImage *sample)
{
    // Built inside the worker's own call, so workers share the opened assets but no decoder or
    // compositor.
    FrameCompositor compositor(std::make_unique<CompositionFrameSource>(
        threeTracks(movies), CompositionFrameSource::Options {1, nullptr}));
    compositor.setVideoComposition(composition(color));
    for (int i = first; i < first + count; ++i) {
        Result<OutputFrame> frame = compositor.startRequest(MediaTime(i, 30), kCanvas).result();
        if (!frame)
            return false;
        // Picks the middle of the stretch: with first 0 and count 300 it is frame 150, five
        // seconds in.
        if (sample && i == first + count / 2)
            *sample = frame->image().copy();
    }
    return true;
}

// Gives frames per second over the whole movie, or -1 if a stretch fails. The clock starts before
// the workers do, so setting up their decoders is part of the time.
double decodeAndComposite(const Movies &movies, VideoColor color, int workers, QImage *sample)
{
    const int total = kSeconds * 30;
    QElapsedTimer clock;
    clock.start();
    // Workers of their own: Qt's drawing splits large images over the global pool, which blocked
    // workers waiting for frames would starve.
    QThreadPool pool;
    pool.setMaxThreadCount(workers);
    QList<QFuture<bool>> runs;
    for (int w = 0; w < workers; ++w) {
        // Both ends come from the same rounded-down formula, so stretches meet without gap or
        // overlap. With 300 frames and 7 workers, the first takes 0 to 41 (42 frames) and the
        // second 42 to 84 (43 frames).
        const int first = total * w / workers;
        const int count = total * (w + 1) / workers - first;
        // Only the first worker gets the sample pointer, so two threads never write the same
        // image.
        runs.append(QtConcurrent::run(&pool, [&movies, color, first, count, sample, w] {
            return renderStretch(movies, color, first, count, w == 0 ? sample : nullptr);
        }));
    }
    // On an early return the pool's destructor still waits for the other workers, which keeps the
    // captured reference to the movies valid until they end.
    for (QFuture<bool> &run : runs)
        if (!run.result())
            return -1;
    return total / (clock.nsecsElapsed() / 1e9);
}

void writeBitmaps(const QDir &out)
{
    int n = 0;
    // The number goes up only when a bitmap was drawn, so the files count from bitmap-01.png
    // without gaps.
    for (const CaptionStyle &style : CaptionStyle::presets() + CaptionStyle::textPresets()) {
        if (auto bitmap = CaptionRenderer::bitmap(
                style.name + QStringLiteral(": a caption that wraps onto two lines"), style, kCanvas, 1))
            bitmap->image.save(
                out.filePath(QStringLiteral("bitmap-%1.png").arg(++n, 2, 10, QLatin1Char('0'))));
    }
    // Hebrew, Arabic, Latin and an emoji in one line exercise both writing directions and font
    // fallback, with outline and shadow on top.
    CaptionStyle rtl = CaptionStyle::presets().first();
    rtl.outlineEnabled = true;
    rtl.shadowEnabled = true;
    if (auto bitmap
        = CaptionRenderer::bitmap(QStringLiteral("שלום עולם · مرحبا · Party 🎉"), rtl, kCanvas, 1))
        bitmap->image.save(out.filePath(QStringLiteral("bitmap-mixed-scripts.png")));
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QGuiApplication is constructed, which is when Qt loads its platform
    // plugin. It lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    FontRegistry::ensureStyleFonts();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("frame-samples"));
    QDir().mkpath(out.path());
    // Deletes the movies when main returns. The assets are declared later and so are released
    // first.
    QTemporaryDir media;
    const QString portraitPath = media.filePath(QStringLiteral("portrait.mp4"));
    const QString landscapePath = media.filePath(QStringLiteral("landscape.mp4"));
    const QString hlgPath = media.filePath(QStringLiteral("hlg.mp4"));
    if (!makeMovie(portraitPath, kCanvas, kSeconds, false)
        || !makeMovie(landscapePath, QSize(1920, 1080), kSeconds, false)
        || !makeMovie(hlgPath, kCanvas, kSeconds, true)) {
        std::fprintf(stderr, "ffmpeg could not make the test movies\n");
        return 1;
    }
    const Movies sdr {Asset::open(portraitPath).value(), Asset::open(landscapePath).value()};
    // Only the portrait movie is HLG here. The middle layer stays SDR, so these runs mix both
    // kinds of source in one frame.
    const Movies hlg {Asset::open(hlgPath).value(), Asset::open(landscapePath).value()};
    const int cores = QThread::idealThreadCount();

    QImage sdrSample;
    QImage toneMapped;
    std::printf("1080x1920, 3 layers (one cropped, one faded), 2 overlays\n");
    std::printf("compositor alone, one core, SDR output:          %6.1f fps\n",
                compositorAlone(sdr, VideoColor::sdr(), &sdrSample));
    std::printf("compositor alone, one core, HLG output:          %6.1f fps\n",
                compositorAlone(hlg, VideoColor::hlg(), nullptr));
    std::printf("compositor alone, one core, HLG source into SDR: %6.1f fps\n",
                compositorAlone(hlg, VideoColor::sdr(), &toneMapped));
    std::printf("decode + composite, 1 worker, SDR:               %6.1f fps\n",
                decodeAndComposite(sdr, VideoColor::sdr(), 1, nullptr));
    std::printf("decode + composite, %d workers, SDR:              %6.1f fps\n", cores,
                decodeAndComposite(sdr, VideoColor::sdr(), cores, nullptr));
    std::printf("decode + composite, %d workers, HLG:              %6.1f fps\n", cores,
                decodeAndComposite(hlg, VideoColor::hlg(), cores, nullptr));

    sdrSample.save(out.filePath(QStringLiteral("frame-sdr.png")));
    toneMapped.save(out.filePath(QStringLiteral("frame-hlg-source-in-sdr.png")));
    writeBitmaps(out);
    std::printf("samples written to %s\n", qPrintable(out.absolutePath()));
    return 0;
}
