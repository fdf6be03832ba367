#pragma once

// A composition track's segments held as a tree while many ranges go in at once: a treap ordered
// by position on the track and balanced by random priorities, each node also knowing how long and
// how many the segments under it are. Finding the segment under a time, cutting it there and
// putting a range in before what follows each take logarithmic time, where the flat list would
// move every later segment: overlapping clips, each pushing all the others later, stay n log n.
// Target starts are not kept, only durations; segments() lays the segments end to end from 0.
//
// Threads: a plain value, used by one thread at a time.

#include "platform/av/composition/CompositionTrack.h"

#include <QList>

#include <cstdint>
#include <utility>
#include <vector>

namespace av {

class SegmentRope
{
public:
    explicit SegmentRope(const CompositionSegments &segments);

    // Where the last segment ends; 0 without segments.
    MediaTime end() const;
    // Puts `segment` in at `at`, as CompositionTrack::insertTimeRange() does: a segment holding
    // `at` is cut there, what lay at or after `at` follows the new one, and past the end a gap comes
    // first. The segment's target start is not read.
    void insert(const CompositionSegment &segment, const MediaTime &at);
    // The segments in order, each target starting where the one before ends.
    QList<CompositionSegment> segments() const;

private:
    static constexpr int32_t none = -1;

    struct Node
    {
        CompositionSegment segment;
        quint32 priority = 0;
        int32_t left = none;
        int32_t right = none;
        // Of the subtree: the segments' total duration and their number.
        MediaTime length;
        int32_t count = 1;
    };

    int32_t add(const CompositionSegment &segment);
    MediaTime lengthOf(int32_t node) const;
    int32_t countOf(int32_t node) const;
    void refresh(int32_t node);
    int32_t merge(int32_t left, int32_t right);
    // The first `count` segments of the subtree, and the rest.
    std::pair<int32_t, int32_t> split(int32_t node, int32_t count);
    // The index of the segment holding `at` (before end()), and where it starts.
    std::pair<int32_t, MediaTime> find(const MediaTime &at) const;

    std::vector<Node> m_nodes;
    int32_t m_root = none;
    quint64 m_seed = 0x9E3779B97F4A7C15ull;
};

} // namespace av
