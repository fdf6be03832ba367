#pragma once

// A retimed track laid again only where it changed. On a composition track laid in order (every
// range at or after its end, as clips in order and apart are laid), each clip's pieces lie where
// their own insertion put them, so the pieces of the clips two versions share stay where they are:
// only the stretch from the first changed clip to the first unchanged one after it is laid again,
// in time that follows the change rather than the track. Where that would not lay what a whole
// laying of the track lays, piece for piece, nothing is changed and the caller lays it whole.
//
// Threads: any; works on the values given.

#include "model/project/Track.h"
#include "platform/av/composition/TrackInsertions.h"

#include <optional>

namespace SpanRelay {

// Where two versions of a track's clips differ: their first `head` and last `tail` clips are the
// same; in timeline seconds, from the first changed clip's start in either version to the first
// unchanged clip's start after them, or to the end.
struct Stretch
{
    qsizetype head = 0;
    qsizetype tail = 0;
    double from = 0;
    std::optional<double> to;
};

// The stretch where `was` and `now` differ; none when they hold the same clips.
std::optional<Stretch> stretchBetween(const Track &was, const Track &now);
// Lays `now`, the new pieces of `stretch` in order, on `track` in place of `was`, the pieces the
// stretch held. False, changing nothing, unless the track was laid in order, the stretch holds
// `was` and nothing else, and `now` goes in at or after the end of each piece before it.
bool relay(av::CompositionTrack &track, const QList<av::TimeRangeInsertion> &was,
           const QList<av::TimeRangeInsertion> &now, const Stretch &stretch);
// Whether the last piece before `time` on the track is the one `insertion` lays; with no
// insertion, whether there is no piece before it.
bool laysLastBefore(const av::CompositionTrack &track, double time,
                    const std::optional<av::TimeRangeInsertion> &insertion);
// Whether the first piece from `time` on is the one `insertion` lays; with no insertion, whether
// there is no piece from it on.
bool laysFirstFrom(const av::CompositionTrack &track, double time,
                   const std::optional<av::TimeRangeInsertion> &insertion);

} // namespace SpanRelay
