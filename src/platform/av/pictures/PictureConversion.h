#pragma once

// Composed SDR pictures into the encoder's planes: 8-bit BGRA (opaque) into 4:2:0 video-range
// YCbCr with the BT.709 matrix, each chroma sample the mean of its 2 x 2 pixels. Quicker than a
// general scaler and as exact: every value is rounded once from 15-bit fixed point.
// Threads: pure functions of their arguments; any thread, several at once.

extern "C" {
#include <libavutil/frame.h>
}

#include <QImage>

namespace av {

// Writes `image` into `planes` (yuv420p of the same even width and height).
void bgraToYuv420(const QImage &image, AVFrame &planes);

} // namespace av
