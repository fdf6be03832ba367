#pragma once

// The sound of a composition over a time range, as one stream: every sound track's segments are
// decoded and resampled to 48 kHz stereo planar float (AudioRangeReader), multiplied by the track's
// volume from the audio mix (steps and linear ramps) and summed. Gaps are silence. The mix is not
// clipped: the encoder receives the summed values as they are.
//
// Time: composition sample n lies at n / 48000 s; 48000 is a whole multiple of the composition's
// 1/600 s, so segment edges fall on exact samples and consecutive blocks join without drift.
// Threads: one reader is used from one thread at a time; it blocks on file I/O and decoding.
// Failure: a source that cannot be opened or decoded ends the read with its error.

#include "platform/av/composition/AudioMix.h"
#include "platform/av/composition/Composition.h"
#include "platform/av/reading/AudioRangeReader.h"

#include <memory>
#include <optional>
#include <vector>

namespace av {

class MixedAudioReader
{
public:
    static constexpr int sampleRate = 48000;
    static constexpr int channels = 2;

    MixedAudioReader(Composition composition, std::optional<AudioMix> mix, MediaTimeRange range);
    ~MixedAudioReader();

    // The next block of at most `samples` samples (planar float, stereo, 48 kHz), or an empty Frame
    // once the range has been read.
    Result<Frame> next(int samples);
    // Later blocks take their volumes from `mix`: a live mix edit is heard from the next block on.
    void setMix(const std::optional<AudioMix> &mix);
    // The composition time of the next sample to be read.
    MediaTime position() const { return MediaTime(m_position, sampleRate); }

private:
    struct Lane;
    Result<void> addLane(Lane &lane, Frame &block);

    std::shared_ptr<const Composition> m_composition;
    std::vector<std::unique_ptr<Lane>> m_lanes;
    qint64 m_position = 0;
    qint64 m_end = 0;
};

} // namespace av
