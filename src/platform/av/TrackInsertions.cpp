#include "TrackInsertions.h"

#include "SegmentRope.h"

namespace av {

namespace {

// What CompositionTrack::insertTimeRange() accepts.
bool accepted(const TimeRangeInsertion &insertion, TrackType trackType)
{
    const MediaTime zero;
    return insertion.asset && insertion.type == trackType && insertion.sourceRange.duration > zero
        && insertion.sourceRange.start >= zero && insertion.at >= zero;
}

} // namespace

qsizetype insertTimeRanges(CompositionTrack &track, const QList<TimeRangeInsertion> &insertions)
{
    SegmentRope rope(track.segments());
    qsizetype made = 0;
    for (const TimeRangeInsertion &insertion : insertions) {
        if (!accepted(insertion, track.type()))
            continue;
        const CompositionSegment segment {insertion.asset,
                                          insertion.streamIndex,
                                          insertion.sourceRange,
                                          {insertion.at, insertion.sourceRange.duration}};
        rope.insert(segment, insertion.at);
        ++made;
    }
    if (made == 0)
        return 0;
    // Laid again end to end: each append costs nothing, and a gap, never next to another, comes
    // back from the segment after it starting past the end.
    CompositionTrack laid(track.trackID(), track.type());
    for (const CompositionSegment &segment : rope.segments()) {
        if (segment.isEmpty())
            continue;
        AssetTrack source;
        source.streamIndex = segment.streamIndex;
        source.type = track.type();
        laid.insertTimeRange(segment.source, segment.asset, source, segment.target.start);
    }
    track = std::move(laid);
    return made;
}

} // namespace av
