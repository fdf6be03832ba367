/*
 * Holds the tracks of a composition and finds them by id, which is the track's list position plus
 * one.
 */
#include "platform/av/composition/Composition.h"

#include <algorithm>

namespace av {

int32_t Composition::addTrack(TrackType type)
{
    const auto trackID = int32_t(m_tracks.size() + 1);
    m_tracks.append(CompositionTrack(trackID, type));
    return trackID;
}

// The pointer goes into the list, so a later addTrack() may leave it dangling. Id 1 is index 0;
// ids out of range give null.
CompositionTrack *Composition::track(int32_t trackID)
{
    return trackID >= 1 && trackID <= m_tracks.size() ? &m_tracks[trackID - 1] : nullptr;
}

const CompositionTrack *Composition::track(int32_t trackID) const
{
    return trackID >= 1 && trackID <= m_tracks.size() ? &m_tracks[trackID - 1] : nullptr;
}

MediaTime Composition::duration() const
{
    MediaTime latest;
    for (const CompositionTrack &track : m_tracks)
        latest = std::max(latest, track.end());
    return latest;
}

} // namespace av
