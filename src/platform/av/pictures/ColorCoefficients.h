#pragma once

// How swscale must read a decoded picture's YCbCr: the matrix its tags name (BT.601 for untagged
// pictures below 720 lines, BT.709 from 720 lines on) and whether it spans the full range. Every
// converter of decoded pictures asks here, so all of them agree on a picture's colours.
// Threads: pure functions; any thread.

extern "C" {
#include <libavutil/frame.h>
}

namespace av {

// One of swscale's SWS_CS_* constants.
int coefficientsOf(const AVFrame &frame);
bool isFullRange(const AVFrame &frame);

} // namespace av
