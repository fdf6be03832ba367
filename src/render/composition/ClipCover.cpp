/*
 * Copies the clips' starts and running latest ends into two parallel arrays once and answers
 * lookups by binary search over them, so the track's clips must not change while it is in use.
 */
#include "render/composition/ClipCover.h"

#include <algorithm>

ClipCover::ClipCover(const Track &track, double lower, double upper)
    : m_clips(track.clips)
{
    const std::optional<ClipList::Run> run = m_clips.reaching(lower, upper);
    m_sorted = run.has_value();
    if (!run)
        return;
    m_first = run->first;
    m_starts.reserve(size_t(run->last - run->first));
    m_latestEnds.reserve(size_t(run->last - run->first));
    for (auto c = m_clips.begin() + run->first; c != m_clips.begin() + run->last; ++c) {
        const Clip &clip = *c;
        m_starts.push_back(clip.timelineStart);
        m_latestEnds.push_back(m_latestEnds.empty() ? clip.end() : std::max(m_latestEnds.back(), clip.end()));
    }
}

const Clip *ClipCover::at(double time) const
{
    if (!m_sorted) {
        const auto clip
            = std::find_if(m_clips.begin(), m_clips.end(), [time](const Clip &c) { return c.covers(time); });
        return clip == m_clips.end() ? nullptr : &*clip;
    }
    const auto startedAfter = std::upper_bound(m_starts.begin(), m_starts.end(), time);
    const auto endsAfter = std::upper_bound(m_latestEnds.begin(), m_latestEnds.end(), time);
    // Clips 0 to 10, 2 to 4 and 12 to 15 give latest ends 10, 10, 15. At 5, index 0 is the first
    // to end later and two clips have started, so the first clip is the answer; at 11 it is index
    // 2, not among the two started: a gap.
    if (endsAfter >= m_latestEnds.begin() + (startedAfter - m_starts.begin()))
        return nullptr;
    return &m_clips.at(m_first + (endsAfter - m_latestEnds.begin()));
}
