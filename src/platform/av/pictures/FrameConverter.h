#pragma once

// Turns decoded frames (any pixel format FFmpeg decodes: 4:2:0, 4:2:2, 4:4:4, 8 to 12 bits, video or
// full range) into the compositor's working format for an output range, with the frame's own YCbCr
// matrix (BT.601 for untagged pictures below 720 lines, BT.709 above, BT.2020 when tagged). Sources
// of another range go through ColorMapping. A picture wanted smaller is reduced in the same pass,
// averaging the source pixels each output pixel covers (swscale's area filter), so a large source
// is never converted at its full size only to be thrown away.
//
// Buffers: the images it hands out come from a small pool and are reused once every holder has let
// go of them, so steady conversion allocates nothing. One converter per thread.

#include "platform/av/libraries/FFmpeg.h"
#include "platform/av/pictures/SourceFrame.h"

#include <vector>

namespace av {

class FrameConverter
{
public:
    // `frame` converted for `range` at `size` (none: the frame's own size; else at most that on
    // either side), or a null image when it cannot be. A frame of the same sizes and format as the
    // last one reuses the scaler set-up.
    QImage convert(const AVFrame &frame, ColorTransfer transfer, DynamicRange range, QSize size = {});
    // `frame` converted for SDR output straight into `canvas` (BGRA of the frame's size, rows padded
    // as `convert`'s are), when it needs no mapping; false otherwise, leaving `canvas` alone, or
    // when the conversion failed (`convert` then fails as well).
    bool convertInto(const AVFrame &frame, ColorTransfer transfer, QImage &canvas);
    // `frame` copied, or reduced as `convert` reduces, into `target` of `planes` (8-bit 4:2:0,
    // BT.709, video range, as the encoder takes them; `target` within them, its corner on even
    // pixels, at most the frame's size): true then. False, leaving the planes alone, for a frame of
    // another pixel format, matrix or range, or one that needs mapping, whose colours would change.
    bool convertIntoPlanes(const AVFrame &frame, ColorTransfer transfer, AVFrame &planes,
                           const QRect &target);

private:
    QImage &pooledImage(QSize size, QImage::Format format, std::vector<QImage> &pool);
    // False when swscale cannot convert the frame.
    bool scale(const AVFrame &frame, QImage &into, AVPixelFormat format);

    struct ScalerKey
    {
        int width = 0;
        int height = 0;
        int targetWidth = 0;
        int targetHeight = 0;
        int sourceFormat = -1;
        int targetFormat = -1;
        int coefficients = 0;
        bool fullRange = false;

        bool operator==(const ScalerKey &) const = default;
    };

    // The scaler for `key` in `scaler`, made anew when `made` differs.
    static SwsContext *scalerFor(Scaler &scaler, ScalerKey &made, const ScalerKey &key, int flags);

    Scaler m_scaler;
    ScalerKey m_scalerKey;
    Scaler m_planesScaler;
    ScalerKey m_planesScalerKey;
    std::vector<QImage> m_outputs;
    std::vector<QImage> m_scratch;
    QImage m_overflow;
};

} // namespace av
