#pragma once

// How the timeline is shown: its zoom and height, its scroll, whether snapping is on, and the
// counters whose changes ask the timeline to fit or redraw its thumbnails. A view that reads or
// sets these includes this header and reaches the part through timelineViewState(state); none
// changes the project.
//
// Threads: main thread only.

#include "platform/Observed.h"

#include <QtGlobal>

class AppState;

class TimelineViewState
{
public:
    // Limits of the view values; each clamp takes the larger of the lower bound and the value,
    // then the smaller of that and the upper bound.
    static constexpr double minZoom = 6, maxZoom = 400;
    static constexpr double minTimelineHeight = 160, maxTimelineHeight = 900;
    static constexpr double defaultTimelineHeight = 300;

    // Points per second, and a counter whose every change asks for a fit.
    Observed<double> zoom {80.0};
    Observed<qint64> fitRequest {0};
    Observed<bool> snappingEnabled {true};
    Observed<double> timelineHeight;
    Observed<double> timelineScrollY {0.0};
    Observed<qint64> thumbnailRevision {0};

    void zoomBy(double factor);
    // A gesture that sets the height many times stores only its last (Persistence::store) and
    // spares the settings file a write per step.
    enum class Persistence { store, later };
    void setTimelineHeight(double height, Persistence persistence = Persistence::store);

protected:
    // The height starts as the one stored last, else the default.
    TimelineViewState();
    TimelineViewState(const TimelineViewState &) = delete;
    TimelineViewState &operator=(const TimelineViewState &) = delete;
    ~TimelineViewState() = default;
};

// The timeline view of `state`, for a unit that knows the whole state only by its declaration.
TimelineViewState &timelineViewState(AppState &state);
const TimelineViewState &timelineViewState(const AppState &state);
