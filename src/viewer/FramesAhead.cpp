#include "FramesAhead.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// A time a hair before a frame's start is that frame's: a playhead put on a frame by arithmetic
// (2.6666… − 2 × 1/30) must not count as the frame before and ask for its own frame again.
qint64 FramesAhead::frameAt(double time) const
{
    return qint64(std::floor(time / m_frameSeconds + 1e-6));
}

void FramesAhead::restart(double time)
{
    m_pending.clear();
    m_next = frameAt(time) + 1;
}

std::optional<FramesAhead::Ready>
FramesAhead::advance(double time, double duration, const av::MediaTime &frameDuration, const Request &request)
{
    if (frameDuration.seconds() > 0 && frameDuration.seconds() != m_frameSeconds) {
        m_frameSeconds = frameDuration.seconds();
        restart(time);
    }
    const qint64 now = frameAt(time);
    std::optional<Ready> shown;
    while (!m_pending.empty() && m_pending.front().index <= now) {
        Pending &front = m_pending.front();
        if (front.index == now) {
            if (!front.frame.isFinished())
                break;
            shown = Ready {av::MediaTime(front.index * frameDuration.value(), frameDuration.timescale()),
                           front.frame.result()};
        } else {
            ++m_dropped;
        }
        m_pending.pop_front();
    }
    if (m_next <= now) {
        // Frames whose moment passed before they were even asked for.
        m_dropped += now + 1 - m_next;
        m_next = now + 1;
    }
    while (int(m_pending.size()) < depth && m_next * m_frameSeconds < duration) {
        const av::MediaTime at(m_next * frameDuration.value(), frameDuration.timescale());
        m_pending.push_back(Pending {m_next, request(at)});
        ++m_next;
    }
    return shown;
}

bool FramesAhead::readyAhead(int count) const
{
    const auto end = m_pending.begin() + std::min<std::ptrdiff_t>(count, std::ssize(m_pending));
    return std::all_of(m_pending.begin(), end,
                       [](const Pending &pending) { return pending.frame.isFinished(); });
}
