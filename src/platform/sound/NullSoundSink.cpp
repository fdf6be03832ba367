#include "platform/sound/NullSoundSink.h"

#include <algorithm>
#include <cmath>

NullSoundSink::NullSoundSink(Clock clock, double startAt, SoundQueue *from)
    : m_clock(std::move(clock))
    , m_from(from ? *from : m_queue)
    , m_played(qint64(std::llround(startAt * SoundQueue::sampleRate)))
{
}

void NullSoundSink::start()
{
    if (m_running)
        return;
    m_running = true;
    m_startedAt = m_clock();
    m_playedAtStart = m_played;
}

void NullSoundSink::suspend()
{
    catchUp();
    m_running = false;
}

double NullSoundSink::playedSeconds()
{
    catchUp();
    return double(m_played) / SoundQueue::sampleRate;
}

const QList<float> &NullSoundSink::received()
{
    catchUp();
    return m_received;
}

void NullSoundSink::catchUp()
{
    if (!m_running)
        return;
    const qint64 due
        = m_playedAtStart + qint64(std::floor((m_clock() - m_startedAt) * SoundQueue::sampleRate));
    // In pieces of at most what is kept, so a long stretch between reads needs no huge buffer.
    while (m_played < due) {
        const qsizetype count = qsizetype(std::min<qint64>(due - m_played, keptFrames));
        take(count);
        m_played += count;
    }
}

void NullSoundSink::take(qsizetype count)
{
    const qsizetype at = m_keeping ? m_received.size() : 0;
    m_received.resize(at + count * SoundQueue::channels);
    m_from.take(m_received.data() + at, count);
    if (!m_keeping)
        m_received.clear();
    // Trimmed by half its size at a time, so a long play does not move the whole record per frame.
    else if (m_received.size() > 2 * keptFrames * SoundQueue::channels)
        m_received.remove(0, m_received.size() - keptFrames * SoundQueue::channels);
}
