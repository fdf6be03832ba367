#pragma once

// Input levels of captured sound: a buffer's peak, and the 20 ms peaks of a take, each bin the
// largest magnitude of its frames over every channel, at most 1. A bin that a buffer leaves
// unfinished goes on in the next buffer. Used on the capture thread, by one thread at a time.

#include "platform/sound/SoundInput.h"

#include <QList>

// The largest magnitude in the buffer over all channels, at most 1; 0 for an empty buffer.
float peakOf(const SoundInputBuffer &buffer);

class InputPeakBinner
{
public:
    struct Levels
    {
        float peak = 0;
        QList<float> bins;
    };

    // Bins of a 50th of the rate, truncated, and at least one frame.
    explicit InputPeakBinner(double sampleRate);

    int framesPerBin() const { return m_framesPerBin; }
    Levels add(const SoundInputBuffer &buffer);

private:
    int m_framesPerBin = 1;
    float m_current = 0;
    int m_count = 0;
};
