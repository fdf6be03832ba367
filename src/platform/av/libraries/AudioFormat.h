#pragma once

extern "C" {
#include <libavutil/samplefmt.h>
}

namespace av {

// How a consumer of sound wants its samples: rate, channel count and sample format.
struct AudioFormat
{
    int sampleRate = 48000;
    int channels = 2;
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_FLTP;
};

} // namespace av
