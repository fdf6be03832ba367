/*
 * Public calls only queue jobs on a pool held to one thread, so the composition, the buffer pool,
 * the HDR canvas and the overlay cache need no lock between them. A request returns a future at
 * once; its job picks the instruction, fetches the layers' pictures, paints them through
 * LayerDrawing, converts the canvas when the output is not SDR, and then fulfils the promise. A
 * request sees the composition set last before it was queued.
 */
#include "FrameCompositor.h"

#include "LayerDrawing.h"
#include "platform/av/ColorMapping.h"

#include <QElapsedTimer>
#include <QPromise>

Q_LOGGING_CATEGORY(lcCompositor, "vistrel.compositor")

namespace {

// Counts images, not bytes. The check comes before the insert, so the cache reaches 401 entries
// and is then emptied whole.
constexpr int kOverlayImageLimit = 400;

// The first match in list order, or null. The pointer leads into the composition and holds only
// until that is replaced, which cannot happen during a render because swaps run on the same
// thread.
const av::CompositorInstruction *instructionAt(const av::VideoComposition &composition, const av::MediaTime &time)
{
    for (const av::CompositorInstruction &instruction : composition.instructions)
        if (instruction.timeRange().contains(time))
            return &instruction;
    return nullptr;
}

// Both ends move half a millisecond earlier to absorb rounding in the time. An overlay from 1.0 to
// 2.0 shows at 0.9996 and is gone at 1.9996, so one that follows directly does not overlap it.
bool overlayShows(const av::CompositorInstruction::Overlay &overlay, double t)
{
    return overlay.start - 0.0005 <= t && t < overlay.end - 0.0005;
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
    const QString format = frame->image.format() == QImage::Format_ARGB32_Premultiplied ? QStringLiteral("BGRA")
                                                                                         : QStringLiteral("b64a");
    return QStringLiteral("%1x%2 %3 %4")
        .arg(frame->image.width())
        .arg(frame->image.height())
        .arg(format, transferText(frame->transfer));
}

} // namespace

FrameCompositor::FrameCompositor(std::unique_ptr<av::FrameSource> source)
    : m_source(std::move(source))
{
    m_queue.setMaxThreadCount(1);
    m_queue.setObjectName(QStringLiteral("com.calderwick.Vistrel.compositor"));
}

FrameCompositor::~FrameCompositor()
{
    // Queued jobs hold a bare pointer to this object, so they must end before its members go.
    m_queue.waitForDone();
}

bool FrameCompositor::logging()
{
    static const bool on = qEnvironmentVariableIsSet("VISTREL_DEBUG_COMPOSITOR");
    return on;
}

void FrameCompositor::setVideoComposition(av::VideoComposition composition)
{
    // The lambda is mutable so that the composition can be moved, not copied, into the member.
    m_queue.start([this, composition = std::move(composition)]() mutable { m_composition = std::move(composition); });
}

void FrameCompositor::renderContextChanged()
{
    m_queue.start([this] { m_pool.drop(); });
}

QFuture<Result<av::OutputFrame>> FrameCompositor::startRequest(const av::MediaTime &time, QSize contextSize)
{
    // QPromise can only be moved; the shared pointer keeps the job copyable and the promise alive
    // until the job has run.
    auto promise = std::make_shared<QPromise<Result<av::OutputFrame>>>();
    QFuture<Result<av::OutputFrame>> future = promise->future();
    // Started before queueing, so the future counts as running even while earlier frames are
    // drawn.
    promise->start();
    m_queue.start([this, promise, time, contextSize] {
        QElapsedTimer clock;
        clock.start();
        QStringList sources;
        Result<av::OutputFrame> result = render(time, contextSize, sources);
        // Logging comes first because the result is moved away below.
        if (logging())
            log(time, contextSize, sources, result, clock.elapsed());
        promise->addResult(std::move(result));
        promise->finish();
    });
    return future;
}

// A changed bitmap gets a new cache key, and each range has its own entry. The reference points
// into the hash, so draw with it before the next call, which may insert or clear.
const QImage &FrameCompositor::overlayImage(const QImage &bitmap, av::DynamicRange range)
{
    const QPair<qint64, int> key(bitmap.cacheKey(), int(range));
    auto found = m_overlayImages.constFind(key);
    if (found != m_overlayImages.constEnd())
        return *found;
    if (m_overlayImages.size() > kOverlayImageLimit)
        m_overlayImages.clear();
    return *m_overlayImages.insert(key, av::overlayForRange(bitmap, range, 2.0));
}

Result<av::OutputFrame> FrameCompositor::render(const av::MediaTime &time, QSize contextSize, QStringList &sources)
{
    const av::CompositorInstruction *instruction = instructionAt(m_composition, time);
    if (!instruction)
        return Error{QStringLiteral("The frame compositor has no instruction for this time.")};
    const av::DynamicRange range = av::dynamicRangeOf(m_composition.color.transfer);
    Result<av::OutputFrame *> taken = m_pool.take(contextSize, range);
    if (!taken)
        return taken.error();
    av::OutputFrame &output = **taken;
    QImage *canvas = &output.image();
    // The HDR canvas is kept between frames and replaced when the size changes. Its old pixels do
    // not matter, as LayerDrawing starts by filling it with black.
    if (range != av::DynamicRange::sdr) {
        if (m_hdrCanvas.size() != contextSize)
            m_hdrCanvas = QImage(contextSize, av::workingFormat(range));
        canvas = &m_hdrCanvas;
    }

    LayerDrawing drawing(*canvas, m_composition.renderSize);
    const double t = time.seconds();
    // Fetched from the top down: layers under one that hides the whole canvas are neither decoded
    // nor drawn.
    QList<std::pair<const av::CompositorInstruction::Layer *, QImage>> shown;
    for (const av::CompositorInstruction::Layer &layer : instruction->layers()) {
        Result<std::optional<av::SourceFrame>> frame = m_source->frame(layer.trackID, time, range);
        if (!frame)
            return frame.error();
        // Noted before the check for an empty frame, so that a track showing nothing appears in
        // the log as nil.
        sources.append(QStringLiteral("%1:%2").arg(layer.trackID).arg(describe(*frame)));
        if (!*frame)
            continue;
        // Added before the test below, so the layer that hides the rest is itself drawn.
        shown.append({&layer, (*frame)->image});
        if (LayerDrawing::hidesCanvas(layer, (*frame)->image.size(), m_composition.renderSize))
            break;
    }
    for (auto layer = shown.crbegin(); layer != shown.crend(); ++layer)
        drawing.drawLayer(*layer->first, layer->second);
    for (const av::CompositorInstruction::Overlay &overlay : instruction->overlays())
        if (overlayShows(overlay, t) && !overlay.placement.image.isNull())
            drawing.drawOverlay(overlayImage(overlay.placement.image, range), overlay.placement.frame);
    // The painter must let go of the canvas before its pixels are converted or handed out.
    drawing.finish();
    if (range != av::DynamicRange::sdr)
        m_pool.convertInto(m_hdrCanvas, output);
    return output;
}

void FrameCompositor::log(const av::MediaTime &time, QSize contextSize, const QStringList &sources,
                          const Result<av::OutputFrame> &result, qint64 milliseconds)
{
    ++m_logged;
    if (m_logged > 40 && m_logged % 100 != 0)
        return;
    qCInfo(lcCompositor, "compositor #%d t=%.3f context=%dx%d sources=[%s] out=%s %dms%s", m_logged, time.seconds(),
           contextSize.width(), contextSize.height(), qUtf8Printable(sources.join(QStringLiteral(", "))),
           result ? qUtf8Printable(result->description()) : "nil", int(milliseconds),
           result ? "" : qUtf8Printable(QStringLiteral(" error=") + result.error().message));
}
