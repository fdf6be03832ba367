#pragma once

// The media framework: compositions, the plain values that say what plays when.
//
// A `Composition` is a set of timed tracks of segments (CompositionTrack), each a range of a probed
// asset's track placed on the composition's timeline in exact 1/600 s times. A `VideoComposition`
// says how the video tracks become frames (render size, frame duration, colour tags, and one
// CompositorInstruction per stretch of time naming the tracks to draw); an `AudioMix` gives each
// sound track its volume steps and ramps. All three are values built on the main thread and read
// by readers, the player and the exporter on any thread once built; none opens a file.
//
// Track ids are handed out from 1 in creation order; 0 is never a track (the invalid id).

#include "platform/av/composition/CompositionTrack.h"

#include <QList>

#include <cstdint>

namespace av {

class Composition
{
public:
    // Adds an empty track and returns its id.
    int32_t addTrack(TrackType type);
    // The track of `trackID`, or nothing.
    CompositionTrack *track(int32_t trackID);
    const CompositionTrack *track(int32_t trackID) const;
    const QList<CompositionTrack> &tracks() const { return m_tracks; }
    // The latest end of any track; 0 without segments.
    MediaTime duration() const;

private:
    QList<CompositionTrack> m_tracks;
};

} // namespace av
