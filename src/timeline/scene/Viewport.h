#pragma once

// The timeline's horizontal scale and scroll ranges, and the ruler's steps: pure rules over the
// shown project and the view's size, shared by the view and its tests.
//
// The scale is always within minZoom...maxZoom points per second; a value that is not finite is
// refused by the callers before it reaches these rules.

#include "model/project/Project.h"

namespace timeline::Viewport {

inline constexpr double minZoom = 6;
inline constexpr double maxZoom = 400;
inline constexpr double fitMargin = 40;
inline constexpr double endSlack = 260;
inline constexpr double pageTurnLeft = 15;
inline constexpr double pageTurnRight = 24;
inline constexpr double pageTurnPlace = 0.15;
inline constexpr double playheadSlack = 8;
inline constexpr double zoomPerPoint = 0.01;

// The shown content's length: the project's video and audio durations and every track's end.
double contentDuration(const Project &project);
double clampZoom(double pixelsPerSecond);
// The scroll that keeps the time under `anchor` (view x) there when the scale changes.
double anchoredScrollX(double anchor, double scrollX, double oldScale, double newScale);
// The scale that fits `duration` into a view `width` wide; none for an empty content.
std::optional<double> fitZoom(double duration, double width);
double maxScrollX(double duration, double pixelsPerSecond, double width);
double maxScrollY(const Project &project, double height);

// The ruler's labelled step in seconds and how many minor ticks divide it.
struct RulerStep
{
    double major = 1;
    int subdivisions = 5;
};
RulerStep rulerStep(double pixelsPerSecond);

} // namespace timeline::Viewport
