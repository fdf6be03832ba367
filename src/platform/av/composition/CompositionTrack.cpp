/*
 * Lays segments end to end on a track's timeline and finds the one playing at a time. An insertion
 * at or past the end appends, with a gap segment if needed; one inside the track splits the
 * segment there and moves the later ones.
 */
#include "platform/av/composition/CompositionTrack.h"

#include <algorithm>

namespace av {

CompositionTrack::CompositionTrack(int32_t trackID, TrackType type)
    : m_trackID(trackID)
    , m_type(type)
{
}

MediaTime CompositionTrack::end() const
{
    return m_segments.isEmpty() ? MediaTime() : m_segments.last().target.end();
}

qsizetype CompositionTrack::indexAt(const MediaTime &time) const
{
    // The first segment ending after `time` is the only one that can hold it; a time before 0
    // still fails the check below.
    const auto found
        = std::partition_point(m_segments.cbegin(), m_segments.cend(),
                               [&time](const CompositionSegment &s) { return s.target.end() <= time; });
    return found != m_segments.cend() && found->target.contains(time) ? found - m_segments.cbegin()
                                                                      : m_segments.size();
}

const CompositionSegment *CompositionTrack::segmentAt(const MediaTime &time) const
{
    const qsizetype index = indexAt(time);
    return index < m_segments.size() ? &m_segments[index] : nullptr;
}

bool CompositionTrack::insertTimeRange(const MediaTimeRange &sourceRange,
                                       const std::shared_ptr<const Asset> &asset,
                                       const AssetTrack &sourceTrack, const MediaTime &at)
{
    const MediaTime zero;
    if (!asset || sourceTrack.type != m_type || sourceRange.duration <= zero || sourceRange.start < zero
        || at < zero)
        return false;
    const CompositionSegment inserted {
        asset, sourceTrack.streamIndex, sourceRange, {at, sourceRange.duration}};
    const MediaTime trackEnd = end();
    if (at >= trackEnd) {
        // With the end at 10 s and `at` at 12 s, a 2 s gap goes in first, which keeps the track
        // without holes.
        if (at > trackEnd)
            m_segments.append(CompositionSegment {nullptr, -1, {}, {trackEnd, at - trackEnd}});
        m_segments.append(inserted);
        return true;
    }
    m_laidInOrder = false;
    const qsizetype index = splitAt(at);
    // Runs before the new segment is inserted, so that one keeps its start at `at`.
    for (auto later = m_segments.begin() + index; later != m_segments.end(); ++later)
        later->target.start = later->target.start + sourceRange.duration;
    m_segments.insert(index, inserted);
    return true;
}

void CompositionTrack::replace(qsizetype first, qsizetype last, const QList<CompositionSegment> &segments)
{
    m_segments.replace(first, last, segments);
}

qsizetype CompositionTrack::splitAt(const MediaTime &at)
{
    for (qsizetype index = 0; index < m_segments.size(); ++index) {
        // A copy, since the element is overwritten below while both halves are still taken from
        // it.
        const CompositionSegment segment = m_segments[index];
        if (!segment.target.contains(at))
            continue;
        // A segment already starts here; splitting would leave an empty piece.
        if (segment.target.start == at)
            return index;
        const MediaTime head = at - segment.target.start;
        CompositionSegment first = segment;
        CompositionSegment second = segment;
        first.target.duration = head;
        second.target = {at, segment.target.duration - head};
        // A gap has no source to divide. For a target of 0 to 10 s with its source from 5 s, a
        // split at 4 s gives source 5 to 9 s and then 9 to 15 s.
        if (!segment.isEmpty()) {
            first.source.duration = head;
            second.source = {segment.source.start + head, segment.source.duration - head};
        }
        m_segments[index] = first;
        m_segments.insert(index + 1, second);
        return index + 1;
    }
    return m_segments.size();
}

} // namespace av
