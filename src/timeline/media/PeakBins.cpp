/*
 * Reduces a stream of samples to one peak per bin, then scales the finished list. The open bin
 * carries over between add() calls, so block sizes do not affect the result.
 */
#include "timeline/media/PeakBins.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

PeakBinner::PeakBinner(int sampleRate)
    : m_binLength(binLength(sampleRate))
{
}

int PeakBinner::binLength(int sampleRate)
{
    // A rate below 50 would give 0, a length the running count never equals, so no bin would
    // close.
    return std::max(sampleRate / 50, 1);
}

void PeakBinner::add(const qint16 *samples, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        // -32768 counts as 32767, so that no bin exceeds 1.
        const int magnitude = std::min(std::abs(int(samples[i])), 32767);
        m_peak = std::max(m_peak, magnitude);
        if (++m_count == m_binLength) {
            m_peaks.append(float(m_peak) / 32767.0f);
            m_peak = m_count = 0;
        }
    }
}

QList<float> PeakBinner::finish()
{
    if (m_count >= 1)
        m_peaks.append(float(m_peak) / 32767.0f);
    m_peak = m_count = 0;
    return std::exchange(m_peaks, {});
}

QList<float> normalisedPeaks(QList<float> peaks)
{
    if (peaks.isEmpty())
        return peaks;
    const float loudest = *std::max_element(peaks.cbegin(), peaks.cend());
    if (loudest <= 0.05f)
        return peaks;
    // A loudest peak of 0.5 gets gain 2 and reaches 1; one of 0.1 is held to gain 4 and reaches
    // 0.4.
    const float gain = std::min(1.0f / loudest, 4.0f);
    for (float &peak : peaks)
        peak = std::min(gain * peak, 1.0f);
    return peaks;
}
