/*
 * Keeps writer and taker on one timeline by counting frames on both sides. write() skips what the
 * taker has already passed, take() fills gaps with silence and still advances, and flush() brings
 * the two counts together again.
 */
#include "platform/sound/SoundQueue.h"

#include <algorithm>

void SoundQueue::write(const float *frames, qsizetype count)
{
    const std::lock_guard hold(m_lock);
    // With 500 frames taken and 300 written, a write of 480 is 200 late: those are skipped and 280
    // are queued. The clamp covers a writer that is ahead (0) and a block wholly past (`count`).
    const qint64 late = std::clamp<qint64>(m_taken - m_written, 0, count);
    m_written += count;
    m_samples.insert(m_samples.end(), frames + late * channels, frames + count * channels);
}

void SoundQueue::take(float *out, qsizetype count)
{
    const std::lock_guard hold(m_lock);
    const qsizetype have = std::min<qsizetype>(count, qsizetype(m_samples.size() / channels));
    const auto end = m_samples.begin() + have * channels;
    std::transform(m_samples.begin(), end, out, [this](float s) { return s * m_volume; });
    m_samples.erase(m_samples.begin(), end);
    std::fill(out + have * channels, out + count * channels, 0.0f);
    const bool starved = have < count;
    // Counts only the step from sound into silence, so a long gap is one underrun.
    if (starved && !m_starved && !m_finished)
        ++m_underruns;
    m_starved = starved;
    m_taken += count;
}

void SoundQueue::flush()
{
    const std::lock_guard hold(m_lock);
    m_samples.clear();
    // Without this, the next write would be judged late and cut.
    m_written = m_taken;
    m_starved = true;
    m_finished = false;
}

void SoundQueue::finish()
{
    const std::lock_guard hold(m_lock);
    m_finished = true;
}

qsizetype SoundQueue::queuedFrames() const
{
    const std::lock_guard hold(m_lock);
    return qsizetype(m_samples.size() / channels);
}

void SoundQueue::setVolume(float volume)
{
    const std::lock_guard hold(m_lock);
    m_volume = volume;
}

float SoundQueue::volume() const
{
    const std::lock_guard hold(m_lock);
    return m_volume;
}

qint64 SoundQueue::underruns() const
{
    const std::lock_guard hold(m_lock);
    return m_underruns;
}
