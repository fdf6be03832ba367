/*
 * Computes a trimmed clip from the pointer's total travel, starting from the request's original
 * clip at every step, so that successive steps do not add up. Each edge is moved, then snapped,
 * then limited, which lets the limits override a snap. The trailing edge changes only the source
 * end; the leading edge shifts the source start and the timeline start together, so the clip's end
 * stays in place.
 */
#include "timeline/gestures/ClipTrim.h"

#include <algorithm>
#include <cmath>

namespace timeline {

namespace {

// Sums of times round: a clip held at the shortest length must still measure at least that, or
// the audio clamp would drop it. Only a rounding's worth is made up; a clip already shorter (from
// a hand-edited file) stays as its limits leave it.
void keepShortest(Clip &clip, bool movingStart)
{
    // A few steps to the next representable number are enough to make up a rounding error; the
    // count bounds the loop.
    for (int step = 0; step < 8 && clip.length() < Trims::shortest && clip.length() > Trims::shortest - 1e-9;
         ++step) {
        if (movingStart) {
            clip.sourceStart = std::nextafter(clip.sourceStart, -HUGE_VAL);
            clip.timelineStart = std::nextafter(clip.timelineStart, -HUGE_VAL);
        } else {
            clip.sourceEnd = std::nextafter(clip.sourceEnd, HUGE_VAL);
        }
    }
}

Clip trailingTrim(const TrimRequest &request, const Snap &snap)
{
    const Clip &original = request.original;
    const double ts = original.timelineStart;
    const double ss = original.sourceStart;
    // Points become seconds: a travel of -50 at 100 points per second takes 0.5 off the end.
    double end = original.sourceEnd + request.deltaX / request.pixelsPerSecond;
    const double wanted = ts + (end - ss);
    if (const double snapped = snap(wanted); snapped != wanted)
        end = ss + (snapped - ts);
    const TrimLimits &limits = request.limits;
    end = std::min(end, limits.maxSource);
    // Applied after the source limit, so the shortest length wins over it; the free track's room
    // comes last and wins over both.
    end = std::max(end, ss + Trims::shortest);
    if (!limits.magnetic)
        end = std::min(end, ss + (std::min(limits.room.nextStart, kMaximumTimelineDuration) - ts));
    Clip trimmed = original;
    trimmed.sourceEnd = end;
    keepShortest(trimmed, false);
    return trimmed;
}

Clip leadingTrim(const TrimRequest &request, const Snap &snap)
{
    const Clip &original = request.original;
    const double ts = original.timelineStart;
    const double ss = original.sourceStart;
    double d = request.deltaX / request.pixelsPerSecond;
    if (const double snapped = snap(ts + d); snapped != ts + d)
        d = snapped - ts;
    // Keeps the source start at 0 or later.
    d = std::max(d, -ss);
    d = std::min(d, original.sourceEnd - ss - Trims::shortest);
    if (!request.limits.magnetic) {
        // On a free track the clip may reach back neither before time 0 nor into the previous
        // clip.
        d = std::max(d, -ts);
        d = std::max(d, request.limits.room.previousEnd - ts);
    }
    Clip trimmed = original;
    trimmed.sourceStart = ss + d;
    trimmed.timelineStart = ts + d;
    keepShortest(trimmed, true);
    return trimmed;
}

} // namespace

Clip trimmedClip(const TrimRequest &request, const Snap &snap)
{
    return request.edge == Edge::trailing ? trailingTrim(request, snap) : leadingTrim(request, snap);
}

ClipTrim trimOf(const Clip &clip)
{
    return {clip.id, clip.timelineStart, std::nullopt, clip.sourceStart, clip.sourceEnd};
}

double trimSeekTime(const Clip &clip, Edge edge)
{
    if (edge == Edge::leading)
        return clip.timelineStart;
    // Stays just inside the clip's end, but not before its start when the clip is shorter than
    // that step.
    return std::max(clip.timelineStart, clip.end() - Trims::lastFrame);
}

double trimSourceTime(const Clip &clip, Edge edge)
{
    if (edge == Edge::leading)
        return clip.sourceStart;
    return std::max(clip.sourceStart, clip.sourceEnd - Trims::lastFrame);
}

} // namespace timeline
