#pragma once

// Many ranges inserted into one composition track at once, as a build lays a track's clips: the
// same segments as one CompositionTrack::insertTimeRange() call after another, in n log n time
// however the ranges overlap, where each call inside the track moves every later segment. Ranges
// that only append, as a track of clips in order, stay one cheap append each.

#include "platform/av/composition/CompositionTrack.h"

#include <QList>

#include <memory>
#include <optional>

namespace av {

// What one insertTimeRange() call takes, the source track given by its stream and type.
struct TimeRangeInsertion
{
    MediaTimeRange sourceRange;
    std::shared_ptr<const Asset> asset;
    int streamIndex = -1;
    TrackType type = TrackType::video;
    MediaTime at;
};

// The segment insertTimeRange() lays for `insertion` on a track of `type`; none where it refuses
// the insertion.
std::optional<CompositionSegment> segmentOf(const TimeRangeInsertion &insertion, TrackType type);
// Makes the insertions into `track` in order, skipping those insertTimeRange() refuses; returns
// how many were made.
qsizetype insertTimeRanges(CompositionTrack &track, const QList<TimeRangeInsertion> &insertions);

} // namespace av
