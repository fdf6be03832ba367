#pragma once

// Drawing straight onto the encoder's 8-bit 4:2:0 planes (yuv420p, BT.709, video range), for
// export frames whose pictures are upright and placed on whole pixels: black around a picture that
// does not fill the canvas, a translucent picture over another, and caption bitmaps laid over them.
// Such frames skip the round trip through BGRA, two full colour conversions per frame.
//
// Pictures of the same matrix and range blend by opacity on each plane at its own size (YCbCr is a
// linear function of the RGB the BGRA path blends, so the mix is the same); chroma at its
// subsampled size, a sample the picture covers only half of (an odd edge) taking half the opacity.
//
// A bitmap is converted once (PlanarOverlay::from) into premultiplied luma and alpha per pixel and
// premultiplied chroma and alpha per 2 x 2 block of the canvas it lands on, the average of the
// block's pixels as the BGRA path's chroma is; blending is then `value + canvas x (1 - alpha)` per
// sample. Threads: a converted bitmap is immutable and may be blended from several threads at once.

extern "C" {
#include <libavutil/frame.h>
}

#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

namespace av {

// Fills the planes black (luma 16, chroma 128) everywhere outside `kept`, whose corner is on even
// pixels.
void fillBlackAround(AVFrame &planes, const QRect &kept);

// Mixes `rect` of `over` into the same place of `under` by `opacity` (0 to 1): `rect` within both,
// its corner on even pixels. The rest of `over` is not read.
void blendPicture(AVFrame &under, const AVFrame &over, const QRect &rect, float opacity);

class PlanarOverlay
{
public:
    // `bitmap` (any format with alpha; colour premultiplied or not) ready to be blended with its
    // top-left corner at a canvas point of `parity` (x and y each 0 for even, 1 for odd).
    static PlanarOverlay from(const QImage &bitmap, QPoint parity);

    // Blends the bitmap with its top-left corner at `at` (of the parity it was made for); the parts
    // outside the planes are left out.
    void blendOnto(AVFrame &planes, QPoint at) const;

private:
    QSize m_size;
    QSize m_chromaSize;
    QPoint m_parity;
    // Per pixel, row after row: premultiplied luma and alpha, both 0 to 1 x 255.
    std::vector<float> m_luma;
    std::vector<float> m_alpha;
    // Per 2 x 2 block: premultiplied Cb, Cr and alpha.
    std::vector<float> m_cb;
    std::vector<float> m_cr;
    std::vector<float> m_chromaAlpha;
};

} // namespace av
