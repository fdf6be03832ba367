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
// Threads: requests may come from any thread; each frame is rendered on the compositor's own worker,
// one at a time in the order asked. Swapping the video composition and dropping the output pool go
// through the same worker, so they fall between frames. The destructor waits for queued requests.
// Never wait for a frame on a thread of Qt's global pool: the drawing splits large images over that
// pool, and threads blocked there waiting for frames would starve it.
//
// Failure: a time no instruction covers, a source that cannot be decoded, or no output buffer fails
// that one request; later requests render as usual. A layer whose track shows nothing is skipped,
// and layers under an opaque one that covers the whole canvas are neither decoded nor drawn.
//
// With VISTREL_DEBUG_COMPOSITOR set (any value, empty too) frames 1 to 40 and every 100th are logged.

#include "platform/av/FrameSource.h"
#include "platform/av/OutputFrame.h"
#include "platform/av/VideoComposition.h"

#include <QFuture>
#include <QHash>
#include <QLoggingCategory>
#include <QThreadPool>

#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcCompositor)

class FrameCompositor
{
public:
    explicit FrameCompositor(std::unique_ptr<av::FrameSource> source);
    ~FrameCompositor();
    FrameCompositor(const FrameCompositor &) = delete;
    FrameCompositor &operator=(const FrameCompositor &) = delete;

    // Draws later requests from `composition`.
    void setVideoComposition(av::VideoComposition composition);
    // The render context changed: the next frame takes buffers from a new pool.
    void renderContextChanged();

    // The frame at composition time `time`, `contextSize` pixels large (the render size scaled).
    QFuture<Result<av::OutputFrame>> startRequest(const av::MediaTime &time, QSize contextSize);

    // Whether the debug log is on; read once per process.
    static bool logging();

private:
    Result<av::OutputFrame> render(const av::MediaTime &time, QSize contextSize, QStringList &sources);
    const QImage &overlayImage(const QImage &bitmap, av::DynamicRange range);
    void log(const av::MediaTime &time, QSize contextSize, const QStringList &sources,
             const Result<av::OutputFrame> &result, qint64 milliseconds);

    std::unique_ptr<av::FrameSource> m_source;
    av::VideoComposition m_composition;
    av::OutputFramePool m_pool;
    QImage m_hdrCanvas;
    QHash<QPair<qint64, int>, QImage> m_overlayImages;
    int m_logged = 0;
    QThreadPool m_queue;
};
