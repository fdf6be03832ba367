#pragma once

// The frame compositor: every picture the editor shows or writes is composed here. For a time it
// takes the instruction of the video composition whose stretch holds the time and draws a black
// canvas, the layers from the last (bottom) to the first (top), each cropped, placed by its
// transform (orientation, fit, scale, offsets) and faded, then the overlays showing at that time,
// all scaled to the render context's size. The output follows the composition's transfer: SDR
// frames are 8-bit BGRA tagged BT.709, HLG and PQ frames 10-bit 4:2:0 tagged BT.2020. Sources of
// another range are mapped when decoded (HDR in SDR is tone-mapped); overlays in HDR output get
// twice the light of SDR white.
//
// Threads: requests may come from any thread. Each is gathered on the compositor's own worker, one
// at a time in the order asked: the instruction, the source frames (decoded in time order) and an
// output buffer. It is then drawn on one of a few drawing threads, several frames at once, so
// requests may finish out of order; each future holds its own frame. Swapping the video
// composition and dropping the output pool go through the gathering worker, so they fall between
// frames. The destructor waits for queued requests. When the application's loop ends (or the
// application object goes, in a program that never ends its loop), every
// compositor still alive (a still whose coroutine was left waiting keeps its own for ever) is
// abandoned and its threads waited for, so none decodes or draws while FFmpeg and Qt tear down. Never wait
// for a frame on a thread of Qt's global pool: the drawing splits large images over that pool, and threads
// blocked there waiting for frames would starve it.
//
// Failure: a time no instruction covers, a source that cannot be decoded, or no output buffer fails
// that one request; later requests render as usual. Once abandoned, requests not yet drawn fail at
// their next layer: a player that moved on to another composition destroys this compositor
// without waiting for pictures nobody will see (a quick run of edits would otherwise keep many
// compositors alive, each decoding). A layer whose track shows nothing is skipped,
// and layers under an opaque one that covers the whole canvas are neither decoded nor drawn.
//
// For an encoder (Output::encoderPlanes), SDR frames whose pictures are all upright and on whole
// pixels come out as the encoder's 8-bit 4:2:0 planes: each picture (at its size or reduced, see
// LayerReduction.h) written straight from its source's planes, the bottom one on black and the
// ones above mixed over it by their opacity, then the caption bitmaps blended onto the planes
// (PlanarCanvas.h). Every other frame is drawn in BGRA.
//
// With VISTREL_DEBUG_COMPOSITOR set (any value, empty too) frames 1 to 40 and every 100th are logged.

#include "platform/av/composition/VideoComposition.h"
#include "platform/av/pictures/OutputFrame.h"
#include "platform/av/reading/FrameSource.h"

#include <QFuture>
#include <QHash>
#include <QLoggingCategory>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcCompositor)

namespace av {
class PlanarOverlay;
}

class FrameCompositor
{
public:
    // What the frames are for: pictures to show or draw on (BGRA for SDR), or an encoder, which
    // takes planes where they can be had without drawing.
    enum class Output { pictures, encoderPlanes };

    explicit FrameCompositor(std::unique_ptr<av::FrameSource> source, Output output = Output::pictures);
    ~FrameCompositor();
    FrameCompositor(const FrameCompositor &) = delete;
    FrameCompositor &operator=(const FrameCompositor &) = delete;

    // Draws later requests from `composition`.
    void setVideoComposition(av::VideoComposition composition);
    // The render context changed: the next frame takes buffers from a new pool.
    void renderContextChanged();

    // The frame at composition time `time`, `contextSize` pixels large (the render size scaled).
    QFuture<Result<av::OutputFrame>> startRequest(const av::MediaTime &time, QSize contextSize);
    // No frame is wanted any more: pending requests and later ones fail with an error.
    void abandon();

    // Frames drawn at once: one per core, at most four.
    static int drawingThreads();
    // Whether the debug log is on; read once per process.
    static bool logging();

private:
    static void settleAll();
    void settle();

    struct Job;
    struct HdrScratch;
    Result<void> gather(Job &job);
    Result<bool> gatherPlanes(Job &job, const QList<av::CompositorInstruction::Layer> &layers);
    Result<bool> gatherPlanarLayers(Job &job, const QList<av::CompositorInstruction::Layer> &layers);
    Result<bool> gatherInto(Job &job, const QList<av::CompositorInstruction::Layer> &layers);
    Result<av::OutputFrame> draw(Job &job);
    const QImage &overlayImage(const QImage &bitmap, av::DynamicRange range);
    std::shared_ptr<const av::PlanarOverlay> planarOverlay(const QImage &bitmap, QPoint parity);
    std::unique_ptr<HdrScratch> takeScratch(QSize size, av::DynamicRange range);
    void log(const Job &job, const Result<av::OutputFrame> &result);

    std::unique_ptr<av::FrameSource> m_source;
    Output m_output;
    av::VideoComposition m_composition;
    av::OutputFramePool m_pool;
    // Planar frames have a pool of their own: frames of both kinds alternate. The pictures of a
    // planar frame's layers come from it too, as the bottom one becomes the frame.
    av::OutputFramePool m_planesPool;
    QHash<QPair<qint64, int>, QImage> m_overlayImages;
    QHash<QPair<qint64, int>, std::shared_ptr<const av::PlanarOverlay>> m_planarOverlays;
    std::mutex m_scratchLock;
    std::vector<std::unique_ptr<HdrScratch>> m_scratch;
    std::atomic<int> m_logged = 0;
    std::atomic<bool> m_abandoned = false;
    QThreadPool m_queue;
    QThreadPool m_drawing;
};
