#pragma once

// The pictures the frame compositor hands out, and the pool they come from. SDR frames are 8-bit
// BGRA (QImage::Format_ARGB32_Premultiplied, opaque) tagged BT.709; HLG and PQ frames are 10-bit
// 4:2:0 video-range YCbCr (yuv420p10le) tagged BT.2020 with their transfer.
//
// Ownership: a frame shares its buffer with the pool; the pool hands the buffer out again only when
// every copy of the frame is gone, and keeps at least three buffers of the current size and format.
// A pool is used from one thread at a time (the compositor's worker).

#include "DynamicRange.h"
#include "VideoComposition.h"
#include "model/Result.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>

struct AVFrame;
struct SwsContext;

namespace av {

class OutputFrame
{
public:
    DynamicRange range() const { return m_range; }
    QSize size() const { return m_size; }
    VideoColor color() const;
    // SDR: the picture. HDR: empty.
    const QImage &image() const { return m_image; }
    // The picture to draw into, for the pool's own entry only (a copy would detach).
    QImage &image() { return m_image; }
    // HDR: the planes. SDR: null.
    const AVFrame *planes() const { return m_planes.get(); }

    // "1080x1920 BGRA ITU_R_709_2": size, pixel format as four letters and the transfer tag.
    QString description() const;

private:
    friend class OutputFramePool;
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

    // A free frame of `size` for `range`, the pool's own entry, valid until the next take or drop:
    // draw into it, then hand out a copy. An error when no buffer can be made.
    Result<OutputFrame *> take(QSize size, DynamicRange range);
    // Forgets every buffer: the next take makes a new pool even for the same size and format.
    void drop();
    // "1080x1920/BGRA" or "1080x1920/x420": the size and format the pool holds buffers of.
    const QString &key() const { return m_key; }
    // How many pools were made so far.
    int poolsMade() const { return m_poolsMade; }

    // Writes an RGBA64 picture in the HDR working format into `frame`'s planes (same size).
    void convertInto(const QImage &rgba64, OutputFrame &frame);

private:
    QString m_key;
    QList<OutputFrame> m_frames;
    SwsContext *m_scaler = nullptr;
    int m_poolsMade = 0;
};

} // namespace av
