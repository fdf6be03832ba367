#pragma once

#include "platform/av/time/MediaTime.h"

namespace av {

// A stretch of time: `start` and a `duration` that is never negative in anything this framework
// makes. The end is excluded: a range holds t when start <= t < end.
struct MediaTimeRange
{
    MediaTime start;
    MediaTime duration;

    MediaTime end() const { return start + duration; }
    bool contains(const MediaTime &time) const { return start <= time && time < end(); }
    bool operator==(const MediaTimeRange &) const = default;
};

} // namespace av
