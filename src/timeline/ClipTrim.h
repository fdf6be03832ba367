#pragma once

// One step of trimming a clip edge, and where a trim leaves the playhead and the viewer's source
// frame. Every limit comes from the clip as it was at the press and the pointer's total travel,
// so a step depends only on where the pointer is now.
//
// A trailing edge moves the source end: snapped, then at most the media's end (maxSource), at
// least 0.1 s after the source start and, on a free track, not past the next clip's start. A
// leading edge moves the timeline start and the source start together: snapped, then not before
// the source's beginning, at least 0.1 s before the end and, on a free track, not before time 0
// or the previous clip's end. On a magnetic track the packing moves the later clips instead.
//
// Pure functions over values.

#include "ClipMove.h"
#include "HitTarget.h"
#include "model/TimelineTolerances.h"
#include "model/Track.h"

namespace timeline {

namespace Trims {

inline constexpr double shortest = kShortestPiece;
// A trailing edge shows, and ends with the playhead on, the frame a thirtieth before the end.
inline constexpr double lastFrame = 1.0 / 30;

} // namespace Trims

struct TrimRequest
{
    Clip original;
    Edge edge = Edge::leading;
    double deltaX = 0; // points the pointer travelled since the press
    double pixelsPerSecond = 80;
    double maxSource = 0;
    // Of the clip as it stands now in the working copy.
    Track::Neighbors neighbors;
    bool magnetic = false;
};

Clip trimmedClip(const TrimRequest &request, const Snap &snap);
// The playhead after a trim of `edge`: the new start, or a thirtieth before the end but not
// before the start.
double trimSeekTime(const Clip &clip, Edge edge);
// The source time the viewer shows while `edge` is trimmed.
double trimSourceTime(const Clip &clip, Edge edge);

} // namespace timeline
