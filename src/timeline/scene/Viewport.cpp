/*
 * Applies one mapping, x = time * scale + left pad - scroll, to find the fitting zoom, the scroll
 * limits and the ruler's spacing, keeping nothing between calls.
 */
#include "timeline/scene/Viewport.h"

#include "timeline/scene/RowLayout.h"

#include <algorithm>

namespace timeline {

double Viewport::contentDuration(const Project &project)
{
    double duration = std::max(project.videoDuration(), project.audioDuration());
    for (const Track &track : project.tracks)
        duration = std::max(duration, track.end());
    return duration;
}

double Viewport::clampZoom(double pixelsPerSecond)
{
    return std::clamp(pixelsPerSecond, minZoom, maxZoom);
}

double Viewport::anchoredScrollX(double anchor, double scrollX, double oldScale, double newScale)
{
    // The time must be read with the old scale before the new one places it. The result isn't
    // limited to the scroll range here.
    const double time = (anchor + scrollX - Metrics::leftPad) / oldScale;
    return newScale * time + Metrics::leftPad - anchor;
}

std::optional<double> Viewport::fitZoom(double duration, double width)
{
    // Negated so that NaN is turned away along with zero and negative durations.
    if (!(duration > 0))
        return std::nullopt;
    return clampZoom((width - Metrics::leftPad - fitMargin) / duration);
}

double Viewport::maxScrollX(double duration, double pixelsPerSecond, double width)
{
    return std::max(0.0, duration * pixelsPerSecond + Metrics::leftPad + endSlack - width);
}

double Viewport::maxScrollY(const Project &project, double height)
{
    return std::max(0.0, Metrics::totalHeight(project.tracks) - height);
}

Viewport::RulerStep Viewport::rulerStep(double pixelsPerSecond)
{
    static constexpr double steps[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300};
    RulerStep step {600, 1};
    for (const double seconds : steps) {
        // Takes the first step at least 72 points wide: at 100 points per second, 0.5 s spans 50
        // and 1 s spans 100, so 1 s wins.
        if (seconds * pixelsPerSecond >= 72) {
            step.major = seconds;
            break;
        }
    }
    const double span = step.major * pixelsPerSecond;
    step.subdivisions = span / 5 >= 9 ? 5 : span / 2 >= 9 ? 2 : 1;
    return step;
}

} // namespace timeline
