#pragma once

// One step of trimming a clip edge, and where a trim leaves the playhead and the viewer's source
// frame. Every limit comes from the clip as it was at the press and the pointer's total travel,
// so a step depends only on where the pointer is now.
//
// The edge stays within what the editor's trim command allows (media/clips/TrimCommand.h), so that the
// release commits through it. A trailing edge moves the source end: snapped, then at most the
// media's end, at least 0.1 s after the source start and, on a free track, not past the next
// clip's start or the longest timeline. A leading edge moves the timeline start and the source
// start together: snapped, then not before the source's beginning, at least 0.1 s before the end
// and, on a free track, not before time 0 or the previous clip's end. On a magnetic track the
// packing moves the later clips instead.
//
// Pure functions over values.

#include "media/clips/TrimCommand.h"
#include "model/project/TimelineTolerances.h"
#include "model/project/Track.h"
#include "timeline/gestures/ClipMove.h"
#include "timeline/gestures/HitTarget.h"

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
    // Of the clip as it stands now in the working copy.
    TrimLimits limits;
};

Clip trimmedClip(const TrimRequest &request, const Snap &snap);
// The trim the editor commits for a clip as a drag left it: its start and its source window.
ClipTrim trimOf(const Clip &clip);
// The playhead after a trim of `edge`: the new start, or a thirtieth before the end but not
// before the start.
double trimSeekTime(const Clip &clip, Edge edge);
// The source time the viewer shows while `edge` is trimmed.
double trimSourceTime(const Clip &clip, Edge edge);

} // namespace timeline
