#include "render/frames/FrameCompositor.h"

#include "model/Try.h"
#include "model/project/TimelineTolerances.h"
#include "platform/av/pictures/ColorMapping.h"
#include "platform/av/pictures/PlanarCanvas.h"
#include "platform/av/writing/PlanesWriter.h"
#include "render/frames/LayerDrawing.h"
#include "render/frames/LayerReduction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPromise>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <mutex>

Q_LOGGING_CATEGORY(lcCompositor, "vistrel.compositor")

namespace {

constexpr int kOverlayImageLimit = 400;
// Frames drawn at once, at most: beyond four, drawing outruns the decoding that feeds it.
constexpr int kDrawingThreads = 4;

// Instructions tile the composition in order, so the one holding a frame's time is found by
// halving; a list out of order falls back to a walk.
const av::CompositorInstruction *instructionAt(const av::VideoComposition &composition,
                                               const av::MediaTime &time)
{
    const av::CompositorInstructions &instructions = composition.instructions;
    const auto found = std::partition_point(instructions.cbegin(), instructions.cend(),
                                            [&time](const av::CompositorInstruction &instruction) {
                                                return instruction.timeRange().end() <= time;
                                            });
    if (found != instructions.cend() && found->timeRange().contains(time))
        return &*found;
    for (const av::CompositorInstruction &instruction : instructions)
        if (instruction.timeRange().contains(time))
            return &instruction;
    return nullptr;
}

Error abandoned()
{
    return Error {QStringLiteral("The frame is no longer wanted.")};
}

bool overlayShows(const av::CompositorInstruction::Overlay &overlay, double t)
{
    const double moment = overlayMoment(t);
    return overlay.start <= moment && moment < overlay.end;
}

QString transferText(av::ColorTransfer transfer)
{
    switch (transfer) {
    case av::ColorTransfer::bt709:
        return QStringLiteral("ITU_R_709_2");
    case av::ColorTransfer::hlg:
        return QStringLiteral("ITU_R_2100_HLG");
    case av::ColorTransfer::pq:
        return QStringLiteral("SMPTE_ST_2084_PQ");
    default:
        return QStringLiteral("-");
    }
}

// "1920x1080 BGRA ITU_R_709_2", or "nil" when the track showed nothing.
QString describe(const std::optional<av::SourceFrame> &frame)
{
    if (!frame)
        return QStringLiteral("nil");
    const QString format = frame->image.format() == QImage::Format_ARGB32_Premultiplied
        ? QStringLiteral("BGRA")
        : QStringLiteral("b64a");
    return QStringLiteral("%1x%2 %3 %4")
        .arg(frame->image.width())
        .arg(frame->image.height())
        .arg(format, transferText(frame->transfer));
}

// A layer of a planar frame: its picture written into planes of the canvas' size at `placed`.
struct PlanarPicture
{
    av::OutputFrame planes;
    QRect placed;
    float opacity = 1;
};

} // namespace

// One request: what the gathering worker collected for the drawing thread.
struct FrameCompositor::Job
{
    av::MediaTime time;
    QSize contextSize;
    QSizeF renderSize;
    av::DynamicRange range = av::DynamicRange::sdr;
    av::OutputFrame output;
    // Bottom first.
    QList<std::pair<av::CompositorInstruction::Layer, QImage>> layers;
    // Whether the bottom layer hides the whole canvas.
    bool hidden = false;
    QList<std::pair<QImage, QRectF>> overlays;
    // Planar frames: where the bottom picture went (empty for none), the pictures mixed over it
    // (bottom first, taken by the gathering as the frame's layers), and the bitmaps to blend.
    bool planar = false;
    QRect placed;
    QList<PlanarPicture> blended;
    QList<std::pair<std::shared_ptr<const av::PlanarOverlay>, QPoint>> planarOverlays;
    QStringList sources;
    QElapsedTimer clock;
};

// HDR frames are drawn on a 16-bit canvas, then written into their planes.
struct FrameCompositor::HdrScratch
{
    QImage canvas;
    av::PlanesWriter writer;
};

namespace {

std::mutex liveLock;

QSet<FrameCompositor *> &live()
{
    static QSet<FrameCompositor *> all;
    return all;
}

} // namespace

FrameCompositor::FrameCompositor(std::unique_ptr<av::FrameSource> source, Output output)
    : m_source(std::move(source))
    , m_output(output)
{
    {
        const std::lock_guard<std::mutex> guard(liveLock);
        static std::once_flag watching;
        std::call_once(watching, [] {
            if (QCoreApplication *application = QCoreApplication::instance())
                QObject::connect(application, &QCoreApplication::aboutToQuit, &FrameCompositor::settleAll);
            // A program that never ends its loop (a benchmark, a test) settles them as the
            // application goes.
            qAddPostRoutine(&FrameCompositor::settleAll);
        });
        live().insert(this);
    }
    m_queue.setMaxThreadCount(1);
    m_queue.setObjectName(QStringLiteral("com.calderwick.Vistrel.compositor"));
    m_drawing.setMaxThreadCount(drawingThreads());
    m_drawing.setObjectName(QStringLiteral("com.calderwick.Vistrel.compositor.draw"));
}

FrameCompositor::~FrameCompositor()
{
    {
        const std::lock_guard<std::mutex> guard(liveLock);
        live().remove(this);
    }
    m_queue.waitForDone();
    m_drawing.waitForDone();
}

// Under the lock the whole time: a compositor ending on another thread meanwhile waits to leave
// the set until its threads have been waited for here.
void FrameCompositor::settleAll()
{
    const std::lock_guard<std::mutex> guard(liveLock);
    for (FrameCompositor *compositor : std::as_const(live()))
        compositor->settle();
}

void FrameCompositor::settle()
{
    abandon();
    m_queue.waitForDone();
    m_drawing.waitForDone();
}

int FrameCompositor::drawingThreads()
{
    return std::clamp(QThread::idealThreadCount(), 1, kDrawingThreads);
}

bool FrameCompositor::logging()
{
    static const bool on = qEnvironmentVariableIsSet("VISTREL_DEBUG_COMPOSITOR");
    return on;
}

void FrameCompositor::setVideoComposition(av::VideoComposition composition)
{
    m_queue.start(
        [this, composition = std::move(composition)]() mutable { m_composition = std::move(composition); });
}

void FrameCompositor::renderContextChanged()
{
    m_queue.start([this] {
        m_pool.drop();
        m_planesPool.drop();
    });
}

QFuture<Result<av::OutputFrame>> FrameCompositor::startRequest(const av::MediaTime &time, QSize contextSize)
{
    auto promise = std::make_shared<QPromise<Result<av::OutputFrame>>>();
    QFuture<Result<av::OutputFrame>> future = promise->future();
    promise->start();
    const auto finish
        = [this](QPromise<Result<av::OutputFrame>> &promise, const Job &job, Result<av::OutputFrame> result) {
              if (logging())
                  log(job, result);
              promise.addResult(std::move(result));
              promise.finish();
          };
    m_queue.start([this, promise, time, contextSize, finish] {
        auto job = std::make_shared<Job>();
        job->clock.start();
        job->time = time;
        job->contextSize = contextSize;
        if (Result<void> gathered = gather(*job); !gathered) {
            finish(*promise, *job, gathered.error());
            return;
        }
        m_drawing.start([this, promise, job, finish] {
            finish(*promise, *job, m_abandoned ? Result<av::OutputFrame>(abandoned()) : draw(*job));
        });
    });
    return future;
}

void FrameCompositor::abandon()
{
    m_abandoned = true;
}

const QImage &FrameCompositor::overlayImage(const QImage &bitmap, av::DynamicRange range)
{
    if (range == av::DynamicRange::sdr)
        return bitmap;
    const QPair<qint64, int> key(bitmap.cacheKey(), int(range));
    auto found = m_overlayImages.constFind(key);
    if (found != m_overlayImages.constEnd())
        return *found;
    if (m_overlayImages.size() > kOverlayImageLimit)
        m_overlayImages.clear();
    return *m_overlayImages.insert(key, av::overlayForRange(bitmap, range, 2.0));
}

std::shared_ptr<const av::PlanarOverlay> FrameCompositor::planarOverlay(const QImage &bitmap, QPoint parity)
{
    const QPair<qint64, int> key(bitmap.cacheKey(), parity.x() * 2 + parity.y());
    auto found = m_planarOverlays.constFind(key);
    if (found != m_planarOverlays.constEnd())
        return *found;
    if (m_planarOverlays.size() > kOverlayImageLimit)
        m_planarOverlays.clear();
    return *m_planarOverlays.insert(
        key, std::make_shared<const av::PlanarOverlay>(av::PlanarOverlay::from(bitmap, parity)));
}

Result<void> FrameCompositor::gather(Job &job)
{
    if (m_abandoned)
        return abandoned();
    const av::CompositorInstruction *instruction = instructionAt(m_composition, job.time);
    if (!instruction)
        return Error {QStringLiteral("The frame compositor has no instruction for this time.")};
    job.range = av::dynamicRangeOf(m_composition.color.transfer);
    job.renderSize = m_composition.renderSize;
    const double t = job.time.seconds();
    for (const av::CompositorInstruction::Overlay &overlay : instruction->overlays())
        if (overlayShows(overlay, t) && !overlay.placement.image.isNull())
            job.overlays.append({overlayImage(overlay.placement.image, job.range), overlay.placement.frame});

    const QList<av::CompositorInstruction::Layer> &layers = instruction->layers();
    TRY_LET(const bool planar, gatherPlanes(job, layers));
    if (planar)
        return {};
    TRY_LET(job.output, m_pool.take(job.contextSize, job.range));

    // Fetched from the top down: layers under one that hides the whole canvas are neither decoded
    // nor drawn. A top layer shown pixel for pixel is converted straight into the canvas.
    TRY_LET(const bool written, gatherInto(job, layers));
    if (written)
        return {};
    for (const av::CompositorInstruction::Layer &layer : layers) {
        if (m_abandoned)
            return abandoned();
        const auto sizeFor = [&](QSize stored) {
            return LayerReduction::reducedSize(layer, stored, job.renderSize, job.contextSize);
        };
        TRY_LET(const std::optional<av::SourceFrame> frame,
                m_source->frame(layer.trackID, job.time, job.range, sizeFor));
        job.sources.append(QStringLiteral("%1:%2").arg(layer.trackID).arg(describe(frame)));
        if (!frame)
            continue;
        const QImage &image = frame->image;
        const QSize stored = frame->stored();
        const av::CompositorInstruction::Layer drawn = image.size() == stored
            ? layer
            : LayerReduction::forReduced(layer, stored, image.size(), job.renderSize, job.contextSize);
        job.layers.prepend({drawn, image});
        job.hidden = LayerDrawing::hidesCanvas(drawn, image.size(), job.renderSize);
        if (job.hidden)
            break;
    }
    return {};
}

// A frame for an encoder whose pictures all go into planes: a black canvas, or layers placed
// upright on whole pixels, down to one that hides the canvas; bitmaps placed pixel for pixel. False,
// leaving the job as it was, for any other frame.
Result<bool> FrameCompositor::gatherPlanes(Job &job, const QList<av::CompositorInstruction::Layer> &layers)
{
    if (m_output != Output::encoderPlanes || job.range != av::DynamicRange::sdr
        || !LayerDrawing::canvasTransform(job.renderSize, job.contextSize).isIdentity())
        return false;
    QList<std::pair<std::shared_ptr<const av::PlanarOverlay>, QPoint>> overlays;
    for (const auto &[image, frame] : std::as_const(job.overlays)) {
        const QPoint at(qRound(frame.x()), qRound(frame.y()));
        if (frame != QRectF(at, image.size()))
            return false;
        overlays.append({planarOverlay(image, QPoint(at.x() & 1, at.y() & 1)), at});
    }
    Result<bool> gathered = gatherPlanarLayers(job, layers);
    if (!gathered || !*gathered)
        return gathered;
    // An opaque bottom picture is the frame itself; a translucent one is mixed over black.
    if (!job.blended.isEmpty() && job.blended.first().opacity == 1) {
        job.output = std::move(job.blended.first().planes);
        job.placed = job.blended.first().placed;
        job.blended.removeFirst();
    } else {
        TRY_LET(job.output, m_planesPool.take(job.contextSize, job.range, av::OutputLayout::planes));
    }
    job.planar = true;
    job.planarOverlays = std::move(overlays);
    return true;
}

// Each layer's picture from the top down into planes of its own, in `job.blended` bottom first,
// down to an opaque one that covers the canvas. False, with nothing kept, when one must be drawn.
Result<bool> FrameCompositor::gatherPlanarLayers(Job &job,
                                                 const QList<av::CompositorInstruction::Layer> &layers)
{
    using IntoPlanes = av::FrameSource::IntoPlanes;
    const QRect canvas(QPoint(0, 0), job.contextSize);
    QList<PlanarPicture> pictures;
    QStringList sources;
    for (const av::CompositorInstruction::Layer &layer : layers) {
        if (layer.opacity <= 0)
            continue;
        TRY_LET(av::OutputFrame picture,
                m_planesPool.take(job.contextSize, job.range, av::OutputLayout::planes));
        QRect placed;
        const auto placeFor = [&](QSize stored) {
            std::optional<QRect> place
                = LayerReduction::planesPlace(layer, stored, job.renderSize, job.contextSize);
            placed = place.value_or(QRect());
            return place;
        };
        TRY_LET(const IntoPlanes written,
                m_source->frameIntoPlanes(layer.trackID, job.time, *picture.planes(), placeFor));
        if (written == IntoPlanes::nothingShown)
            continue;
        if (written == IntoPlanes::refused)
            return false;
        const float opacity = layer.opacity < 1 ? layer.opacity : 1;
        sources.append(QStringLiteral("%1:%2x%3 420v ITU_R_709_2")
                           .arg(layer.trackID)
                           .arg(placed.width())
                           .arg(placed.height()));
        pictures.prepend({std::move(picture), placed, opacity});
        if (opacity == 1 && placed == canvas)
            break;
    }
    job.blended = std::move(pictures);
    job.sources.append(sources);
    return true;
}

Result<bool> FrameCompositor::gatherInto(Job &job, const QList<av::CompositorInstruction::Layer> &layers)
{
    if (job.range != av::DynamicRange::sdr || layers.isEmpty()
        || !LayerDrawing::showsAsIs(layers.first(), job.renderSize, job.contextSize))
        return false;
    const int32_t trackID = layers.first().trackID;
    Result<bool> written = m_source->frameInto(trackID, job.time, job.output.image());
    if (written && *written) {
        job.hidden = true;
        job.sources.append(QStringLiteral("%1:%2x%3 BGRA ITU_R_709_2")
                               .arg(trackID)
                               .arg(job.contextSize.width())
                               .arg(job.contextSize.height()));
    }
    return written;
}

std::unique_ptr<FrameCompositor::HdrScratch> FrameCompositor::takeScratch(QSize size, av::DynamicRange range)
{
    std::unique_ptr<HdrScratch> scratch;
    {
        std::lock_guard lock(m_scratchLock);
        if (!m_scratch.empty()) {
            scratch = std::move(m_scratch.back());
            m_scratch.pop_back();
        }
    }
    if (!scratch)
        scratch = std::make_unique<HdrScratch>();
    if (scratch->canvas.size() != size)
        scratch->canvas = QImage(size, av::workingFormat(range));
    return scratch;
}

Result<av::OutputFrame> FrameCompositor::draw(Job &job)
{
    if (job.planar) {
        AVFrame &planes = *job.output.planes();
        av::fillBlackAround(planes, job.placed);
        for (const PlanarPicture &picture : std::as_const(job.blended))
            av::blendPicture(planes, *picture.planes.planes(), picture.placed, picture.opacity);
        // The layers' planes go back to the pool before the bitmaps are blended.
        job.blended.clear();
        for (const auto &[overlay, at] : std::as_const(job.planarOverlays))
            overlay->blendOnto(planes, at);
        return std::move(job.output);
    }
    std::unique_ptr<HdrScratch> scratch;
    QImage *canvas = &job.output.image();
    if (job.range != av::DynamicRange::sdr) {
        scratch = takeScratch(job.contextSize, job.range);
        canvas = &scratch->canvas;
    }
    const LayerDrawing::Backdrop backdrop
        = job.hidden ? LayerDrawing::Backdrop::hidden : LayerDrawing::Backdrop::black;
    LayerDrawing drawing(*canvas, job.renderSize, backdrop);
    for (const auto &[layer, image] : std::as_const(job.layers))
        drawing.drawLayer(layer, image);
    for (const auto &[image, frame] : std::as_const(job.overlays))
        drawing.drawOverlay(image, frame);
    drawing.finish();
    // The source frames go back to their decoders' pools as soon as they are drawn.
    job.layers.clear();
    if (scratch) {
        Result<void> written = scratch->writer.write(scratch->canvas, job.output);
        std::lock_guard lock(m_scratchLock);
        m_scratch.push_back(std::move(scratch));
        if (!written)
            return written.error();
    }
    return std::move(job.output);
}

void FrameCompositor::log(const Job &job, const Result<av::OutputFrame> &result)
{
    const int logged = ++m_logged;
    if (logged > 40 && logged % 100 != 0)
        return;
    qCInfo(lcCompositor, "compositor #%d t=%.3f context=%dx%d sources=[%s] out=%s %dms%s", logged,
           job.time.seconds(), job.contextSize.width(), job.contextSize.height(),
           qUtf8Printable(job.sources.join(QStringLiteral(", "))),
           result ? qUtf8Printable(result->description()) : "nil", int(job.clock.elapsed()),
           result ? "" : qUtf8Printable(QStringLiteral(" error=") + result.error().message));
}
