#include "platform/av/composition/TrackInsertions.h"

#include "platform/av/composition/SegmentRope.h"

#include <algorithm>

namespace av {

namespace {

// What CompositionTrack::insertTimeRange() accepts.
bool accepted(const TimeRangeInsertion &insertion, TrackType trackType)
{
    const MediaTime zero;
    return insertion.asset && insertion.type == trackType && insertion.sourceRange.duration > zero
        && insertion.sourceRange.start >= zero && insertion.at >= zero;
}

CompositionSegment segmentFor(const TimeRangeInsertion &insertion)
{
    return {insertion.asset,
            insertion.streamIndex,
            insertion.sourceRange,
            {insertion.at, insertion.sourceRange.duration}};
}

// Appends the insertions, from the first, while each lands at or after the track's end, as clips
// laid in order do: no tree needed. Returns the index of the first landing inside the track, or the
// number of insertions.
qsizetype appendAtEnd(CompositionTrack &track, const QList<TimeRangeInsertion> &insertions)
{
    qsizetype next = 0;
    for (; next < insertions.size(); ++next) {
        const TimeRangeInsertion &insertion = insertions.at(next);
        if (accepted(insertion, track.type()) && insertion.at < track.end())
            return next;
        AssetTrack source;
        source.streamIndex = insertion.streamIndex;
        source.type = insertion.type;
        track.insertTimeRange(insertion.sourceRange, insertion.asset, source, insertion.at);
    }
    return next;
}

// Makes the insertions from `first` on in a rope of the track's segments, then lays the rope end
// to end into the track again: each append costs nothing, and a gap, never next to another, comes
// back from the segment after it starting past the end.
void insertInside(CompositionTrack &track, const QList<TimeRangeInsertion> &insertions, qsizetype first)
{
    SegmentRope rope(track.segments());
    for (qsizetype next = first; next < insertions.size(); ++next) {
        const TimeRangeInsertion &insertion = insertions.at(next);
        if (accepted(insertion, track.type()))
            rope.insert(segmentFor(insertion), insertion.at);
    }
    CompositionTrack laid(track.trackID(), track.type());
    const QList<CompositionSegment> segments = rope.segments();
    for (const CompositionSegment &segment : segments) {
        if (segment.isEmpty())
            continue;
        AssetTrack source;
        source.streamIndex = segment.streamIndex;
        source.type = track.type();
        laid.insertTimeRange(segment.source, segment.asset, source, segment.target.start);
    }
    laid.noteLaidOutOfOrder();
    track = std::move(laid);
}

} // namespace

std::optional<CompositionSegment> segmentOf(const TimeRangeInsertion &insertion, TrackType type)
{
    return accepted(insertion, type) ? std::optional(segmentFor(insertion)) : std::nullopt;
}

qsizetype insertTimeRanges(CompositionTrack &track, const QList<TimeRangeInsertion> &insertions)
{
    const qsizetype made = std::count_if(insertions.begin(), insertions.end(), [&](const auto &insertion) {
        return accepted(insertion, track.type());
    });
    const qsizetype inside = appendAtEnd(track, insertions);
    if (inside < insertions.size())
        insertInside(track, insertions, inside);
    return made;
}

} // namespace av
