#pragma once

// Reads the sound of one audio track over a time range, converted to the format its consumer asks
// for (rate, channels, sample format) with libswresample. The range is cut at sample precision on
// the source's side, so consecutive ranges join without overlap or gap.
//
// Failure: a packet that does not decode or cannot be read is an error (see TrackInput.h), and so
// is a track whose sound ends well before its stated length within the range (a truncated file):
// neither is passed off as a short piece of sound. A range past the end of a track's sound simply
// gives less sound.
// Threads: one reader is used from one thread at a time; it blocks on file I/O and decoding.

#include "platform/av/libraries/AudioFormat.h"
#include "platform/av/media/TrackInput.h"

#include <memory>

namespace av {

class AudioRangeReader
{
public:
    static Result<std::unique_ptr<AudioRangeReader>> open(const Asset &asset, const AssetTrack &track,
                                                          MediaTime start, MediaTime duration,
                                                          AudioFormat format);

    // The next block of converted samples (nb_samples of them), or an empty Frame once the range
    // has been read.
    Result<Frame> next();

private:
    explicit AudioRangeReader(TrackInput input);
    Result<void> makeResampler(const AVFrame &frame);
    Result<Frame> convert(const AVFrame *frame, int skip, int count);
    Result<Frame> convertNextFrame();
    Result<Frame> flush();

    TrackInput m_input;
    AudioFormat m_format;
    Frame m_frame;
    Resampler m_resampler;
    double m_start = 0;
    double m_end = 0;
    double m_expectedEnd = 0; // where the track's sound must reach within the range
    int m_inputRate = 0;
    qint64 m_position = -1; // the source sample the next decoded frame starts at, once known
    qint64 m_outputLeft = 0; // converted samples the range still holds
    bool m_inputDone = false;
    bool m_flushed = false;
};

} // namespace av
