#pragma once

#include "platform/av/time/MediaTimeRange.h"

#include <QList>

#include <cstdint>

namespace av {

// One change of a sound track's volume: a step (an empty range, `from` equal to `to`) or a linear
// ramp from `from` to `to` over the range.
struct VolumeChange
{
    MediaTimeRange range;
    float from = 1;
    float to = 1;

    bool operator==(const VolumeChange &) const = default;
};

// The volume over time of one composition sound track. Before its first change a track plays at
// 1; each change holds its end volume until the next one begins.
class AudioMixInputParameters
{
public:
    explicit AudioMixInputParameters(int32_t trackID);

    int32_t trackID() const { return m_trackID; }
    // In order of start; changes with the same start keep the order they were set in.
    const QList<VolumeChange> &changes() const { return m_changes; }

    // The index of the first change that starts at or after `at`.
    qsizetype firstFrom(const MediaTime &at) const;
    // Puts `changes`, in order of start, in place of the changes from index `first` up to `last`,
    // moving the later ones once; the caller keeps the whole in order of start.
    void replace(qsizetype first, qsizetype last, const QList<VolumeChange> &changes);
    void setVolume(float volume, const MediaTime &at);
    void setVolumeRamp(float from, float to, const MediaTimeRange &range);
    float volume(const MediaTime &at) const;

private:
    void add(const VolumeChange &change);

    int32_t m_trackID = 0;
    QList<VolumeChange> m_changes;
};

// The volumes of a composition's sound tracks; a track without parameters plays at 1.
struct AudioMix
{
    QList<AudioMixInputParameters> inputParameters;

    const AudioMixInputParameters *parameters(int32_t trackID) const;
};

} // namespace av
