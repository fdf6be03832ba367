/*
 * Reduces interleaved samples to peaks, either one for a whole buffer or one per fixed run of
 * frames, with the unfinished run carried between add() calls.
 */
#include "InputPeakBinner.h"

#include <algorithm>
#include <cmath>

namespace {

float framePeak(const SoundInputBuffer &buffer, int frame)
{
    float peak = 0;
    const size_t first = size_t(frame) * size_t(buffer.channels);
    // The second bound covers a buffer holding fewer samples than its frames and channels imply;
    // the absent ones count as silence.
    for (size_t i = first; i < first + size_t(buffer.channels) && i < buffer.samples.size(); ++i)
        peak = std::max(peak, std::fabs(buffer.samples[i]));
    return peak;
}

} // namespace

float peakOf(const SoundInputBuffer &buffer)
{
    float peak = 0;
    for (float sample : buffer.samples)
        peak = std::max(peak, std::fabs(sample));
    return std::min(peak, 1.0f);
}

InputPeakBinner::InputPeakBinner(double sampleRate)
    : m_framesPerBin(std::max(1, int(sampleRate / 50)))
{
}

InputPeakBinner::Levels InputPeakBinner::add(const SoundInputBuffer &buffer)
{
    Levels levels;
    for (int frame = 0; frame < buffer.frames; ++frame) {
        const float peak = framePeak(buffer, frame);
        m_current = std::max(m_current, peak);
        levels.peak = std::max(levels.peak, peak);
        // The count outlives the call, so one buffer may complete no bin or several.
        if (++m_count == m_framesPerBin) {
            levels.bins.append(std::min(m_current, 1.0f));
            m_current = 0;
            m_count = 0;
        }
    }
    levels.peak = std::min(levels.peak, 1.0f);
    return levels;
}
