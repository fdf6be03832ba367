#pragma once

#include "model/ChunkedList.h"
#include "platform/av/media/Asset.h"
#include "platform/av/time/MediaTimeRange.h"

#include <QList>

#include <cstdint>
#include <memory>

namespace av {

// One piece of a composition track: a range of one source track placed at a target range of the
// composition, at normal speed (both ranges have the same duration). An empty segment is a gap.
struct CompositionSegment
{
    std::shared_ptr<const Asset> asset;
    int streamIndex = -1;
    MediaTimeRange source;
    MediaTimeRange target;

    bool isEmpty() const { return asset == nullptr; }
    bool operator==(const CompositionSegment &) const = default;
};

// A track's segments, held in shared chunks: a copy shares them all, and relaying a stretch copies
// the chunks it reaches.
using CompositionSegments = ChunkedList<CompositionSegment>;

// A timed track of a composition: segments that follow one another without holes from 0 to the
// track's end, gaps held as empty segments. Inserting works as a mutable composition's track does:
// the source range goes in at `at`, and whatever lay at or after `at` moves later by its
// duration; inserting past the end leaves a gap before the new segment.
class CompositionTrack
{
public:
    CompositionTrack(int32_t trackID, TrackType type);

    int32_t trackID() const { return m_trackID; }
    TrackType type() const { return m_type; }
    const CompositionSegments &segments() const { return m_segments; }
    // Whether every range went in at or after the track's end, as clips laid in order and apart
    // do: each segment then lies where its own insertion put it, and nothing was moved.
    bool laidInOrder() const { return m_laidInOrder; }
    // Notes that ranges went in inside the track by another road than insertTimeRange().
    void noteLaidOutOfOrder() { m_laidInOrder = false; }
    // Where the last segment ends; 0 for a track without segments.
    MediaTime end() const;
    // The index of the segment whose target range holds `time`, found by halving since the
    // segments follow one another; the number of segments when none holds it.
    qsizetype indexAt(const MediaTime &time) const;
    // The segment whose target range holds `time`, or none.
    const CompositionSegment *segmentAt(const MediaTime &time) const;

    // Inserts `sourceRange` of the asset's `sourceTrack` at `at`. Refused, changing nothing, when
    // the range is empty or starts before 0, `at` is before 0, there is no asset, or the source
    // track is of another type than this track.
    bool insertTimeRange(const MediaTimeRange &sourceRange, const std::shared_ptr<const Asset> &asset,
                         const AssetTrack &sourceTrack, const MediaTime &at);
    // Puts `segments` in place of the segments from index `first` up to `last`. The caller keeps the track's
    // segments following one another, and laid in order.
    void replace(qsizetype first, qsizetype last, const QList<CompositionSegment> &segments);

private:
    // Splits the segment holding `at` so that a segment starts there; returns that segment's index.
    qsizetype splitAt(const MediaTime &at);

    int32_t m_trackID = 0;
    TrackType m_type = TrackType::video;
    CompositionSegments m_segments;
    bool m_laidInOrder = true;
};

} // namespace av
