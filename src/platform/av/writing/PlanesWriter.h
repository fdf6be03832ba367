#pragma once

// Writes HDR pictures drawn in the working format (RGBA64, BT.2020 signal) into the 10-bit 4:2:0
// planes of an HDR output frame, with swscale. A picture that cannot be written is an error for
// that frame: the frame is never handed on with its planes left as they were.
// Threads: one writer per thread; it keeps its scaler set-up between frames of one size.

#include "platform/av/libraries/FFmpeg.h"
#include "platform/av/pictures/OutputFrame.h"

namespace av {

class PlanesWriter
{
public:
    // `rgba64` into `frame`'s planes, which have the same size.
    Result<void> write(const QImage &rgba64, OutputFrame &frame);

private:
    Scaler m_scaler;
};

} // namespace av
