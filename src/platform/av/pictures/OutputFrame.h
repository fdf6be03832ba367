#pragma once

// The pictures the frame compositor hands out, and the pool they come from. SDR frames are 8-bit
// BGRA (QImage::Format_ARGB32_Premultiplied, opaque) tagged BT.709, or, taken as planes for an
// encoder, 8-bit 4:2:0 video-range YCbCr (yuv420p) tagged BT.709; HLG and PQ frames are 10-bit
// 4:2:0 video-range YCbCr (yuv420p10le) tagged BT.2020 with their transfer.
//
// Ownership: a frame taken from the pool is held by nobody else; the taker draws into it and hands
// out copies, which share its buffer. The buffer goes back to the pool when the last copy is gone,
// and the pool keeps a few free buffers of the current size and format. Planes may also be
// referenced by an encoder (av_frame_ref): the pool reuses them only once no reference is left. Threads: a
// pool may be used from several threads at once; a frame is drawn into by one thread at a time.

#include "model/Result.h"
#include "platform/av/composition/VideoComposition.h"
#include "platform/av/pictures/DynamicRange.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

struct AVFrame;

namespace av {

// How an SDR frame holds its pixels: a picture to draw into, or the planes an encoder takes. HDR
// frames are always planes.
enum class OutputLayout { picture, planes };

class OutputFrame
{
public:
    DynamicRange range() const { return m_range; }
    QSize size() const { return m_size; }
    VideoColor color() const;
    // SDR pictures: the picture. Planes: empty.
    const QImage &image() const { return m_image; }
    // The picture to draw into, while the taker holds the only copy (a shared one would detach).
    QImage &image() { return m_image; }
    // Planes: the planes. SDR pictures: null.
    const AVFrame *planes() const { return m_planes.get(); }
    // The planes to draw into, while the taker holds the only copy. SDR planes have rows padded
    // and a spare row, as swscale's vector code writes past a row's end.
    AVFrame *planes() { return m_planes.get(); }

    // "1080x1920 BGRA ITU_R_709_2": size, pixel format as four letters and the transfer tag.
    QString description() const;

private:
    friend class OutputFramePool;
    friend class PlanesWriter;
    DynamicRange m_range = DynamicRange::sdr;
    QSize m_size;
    QImage m_image;
    std::shared_ptr<AVFrame> m_planes;
};

class OutputFramePool
{
public:
    OutputFramePool();
    ~OutputFramePool();
    OutputFramePool(const OutputFramePool &) = delete;
    OutputFramePool &operator=(const OutputFramePool &) = delete;

    // A frame of `size` for `range` in `layout` that nobody else holds: draw into it, then hand out
    // copies. An error when no buffer can be made.
    Result<OutputFrame> take(QSize size, DynamicRange range, OutputLayout layout = OutputLayout::picture);
    // Forgets every free buffer: the next take makes a new pool even for the same size and format,
    // and buffers out now are freed when they come back.
    void drop();
    // "1080x1920/BGRA", "1080x1920/420v" or "1080x1920/x420": the size and format the pool holds
    // buffers of.
    QString key() const;
    // How many pools were made so far.
    int poolsMade() const;

private:
    struct Shelf;
    std::shared_ptr<Shelf> m_shelf;
};

} // namespace av
