/*
 * Keeps a track's volume changes sorted by start and works out the volume at a given time from the
 * last change that has begun. Steps and ramps go through the same add(), and the lookups halve the
 * list, so they depend on that order.
 */
#include "platform/av/composition/AudioMix.h"

#include "platform/av/composition/RangeReplace.h"

#include <algorithm>

namespace av {

AudioMixInputParameters::AudioMixInputParameters(int32_t trackID)
    : m_trackID(trackID)
{
}

void AudioMixInputParameters::setVolume(float volume, const MediaTime &at)
{
    add({{at, MediaTime()}, volume, volume});
}

void AudioMixInputParameters::setVolumeRamp(float from, float to, const MediaTimeRange &range)
{
    add({range, from, to});
}

void AudioMixInputParameters::add(const VolumeChange &change)
{
    // The upper bound puts a new change after those with the same start, so volume() finds the one
    // set last.
    const auto after = std::upper_bound(
        m_changes.begin(), m_changes.end(), change.range.start,
        [](const MediaTime &start, const VolumeChange &c) { return start < c.range.start; });
    m_changes.insert(after, change);
}

qsizetype AudioMixInputParameters::firstFrom(const MediaTime &at) const
{
    return std::partition_point(m_changes.cbegin(), m_changes.cend(),
                                [&at](const VolumeChange &c) { return c.range.start < at; })
        - m_changes.cbegin();
}

void AudioMixInputParameters::replace(qsizetype first, qsizetype last, const QList<VolumeChange> &changes)
{
    replaceRange(m_changes, first, last, changes);
}

float AudioMixInputParameters::volume(const MediaTime &at) const
{
    const auto after
        = std::upper_bound(m_changes.begin(), m_changes.end(), at,
                           [](const MediaTime &time, const VolumeChange &c) { return time < c.range.start; });
    // Nothing has begun yet, so the track plays at full volume.
    if (after == m_changes.begin())
        return 1;
    const VolumeChange &change = *(after - 1);
    // A step's range is empty, so its volume comes from here, as does a ramp's once it is over.
    if (!change.range.contains(at))
        return change.to;
    // A ramp from 1 to 0 over 2 s, asked 0.5 s in, has progress 0.25 and gives 0.75.
    const double progress = (at - change.range.start).seconds() / change.range.duration.seconds();
    return float(change.from + (change.to - change.from) * progress);
}

const AudioMixInputParameters *AudioMix::parameters(int32_t trackID) const
{
    for (const AudioMixInputParameters &parameters : inputParameters) {
        if (parameters.trackID() == trackID)
            return &parameters;
    }
    return nullptr;
}

} // namespace av
