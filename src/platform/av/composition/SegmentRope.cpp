/*
 * Nodes live in one vector and link to each other by index, so a link survives the vector's
 * growth; nodes are added and relinked but not removed. An insertion turns a time into a position
 * with find(), splits the tree by count there, and merges the pieces back in track order. Each
 * relinking is followed by refresh() on the changed node, children before parents, because find()
 * and split() steer by the stored lengths and counts.
 */
#include "platform/av/composition/SegmentRope.h"

namespace av {

SegmentRope::SegmentRope(const CompositionSegments &segments)
{
    m_nodes.reserve(size_t(segments.size()));
    for (const CompositionSegment &segment : segments)
        m_root = merge(m_root, add(segment));
}

MediaTime SegmentRope::end() const
{
    return lengthOf(m_root);
}

void SegmentRope::insert(const CompositionSegment &segment, const MediaTime &at)
{
    const MediaTime trackEnd = end();
    if (at >= trackEnd) {
        // With the track ending at 5 and `at` 8, a gap of 3 without an asset goes in first, so the
        // new segment starts at 8.
        if (at > trackEnd)
            m_root = merge(m_root, add(CompositionSegment {nullptr, -1, {}, {trackEnd, at - trackEnd}}));
        m_root = merge(m_root, add(segment));
        return;
    }
    const auto [index, start] = find(at);
    const auto [before, from] = split(m_root, index);
    // A time on a boundary needs no cut; cutting there would leave a head of zero length.
    if (start == at) {
        m_root = merge(merge(before, add(segment)), from);
        return;
    }
    // Peels the segment to be cut off as a tree of one node, so that changing its duration leaves
    // no ancestor with an old length.
    const auto [held, after] = split(from, 1);
    // This reference is good only until add() below, which may reallocate the vector.
    CompositionSegment &head = m_nodes[size_t(held)].segment;
    CompositionSegment tail = head;
    const MediaTime cut = at - start;
    head.target.duration = cut;
    tail.target.duration = tail.target.duration - cut;
    // A gap has no source range to trim. Otherwise a segment at 20 with source 100 to 110, cut at
    // 24, leaves a head with source 100 to 104 and a tail with 104 to 110.
    if (!head.isEmpty()) {
        head.source.duration = cut;
        tail.source = {tail.source.start + cut, tail.source.duration - cut};
    }
    // Must come before the merges: one that hangs this node under another reads its stored length
    // without recomputing it.
    refresh(held);
    const int32_t rest = merge(add(tail), after);
    m_root = merge(merge(merge(before, held), add(segment)), rest);
}

QList<CompositionSegment> SegmentRope::segments() const
{
    QList<CompositionSegment> laid;
    laid.reserve(countOf(m_root));
    std::vector<int32_t> path;
    MediaTime start;
    // An in-order walk with its own stack: left subtree, node, right subtree.
    for (int32_t node = m_root; node != none || !path.empty();) {
        if (node != none) {
            path.push_back(node);
            node = m_nodes[size_t(node)].left;
            continue;
        }
        node = path.back();
        path.pop_back();
        CompositionSegment segment = m_nodes[size_t(node)].segment;
        segment.target.start = start;
        start = start + segment.target.duration;
        laid.append(std::move(segment));
        node = m_nodes[size_t(node)].right;
    }
    return laid;
}

int32_t SegmentRope::add(const CompositionSegment &segment)
{
    // xorshift64*: any spread of priorities balances the tree; a fixed seed keeps runs alike.
    m_seed ^= m_seed >> 12;
    m_seed ^= m_seed << 25;
    m_seed ^= m_seed >> 27;
    Node node;
    node.segment = segment;
    node.priority = quint32((m_seed * 0x2545F4914F6CDD1Dull) >> 32);
    // With the default count of 1, this makes the new node a valid tree without refresh().
    node.length = segment.target.duration;
    m_nodes.push_back(std::move(node));
    return int32_t(m_nodes.size() - 1);
}

MediaTime SegmentRope::lengthOf(int32_t node) const
{
    return node == none ? MediaTime() : m_nodes[size_t(node)].length;
}

int32_t SegmentRope::countOf(int32_t node) const
{
    return node == none ? 0 : m_nodes[size_t(node)].count;
}

void SegmentRope::refresh(int32_t node)
{
    Node &n = m_nodes[size_t(node)];
    n.length = lengthOf(n.left) + n.segment.target.duration + lengthOf(n.right);
    n.count = countOf(n.left) + 1 + countOf(n.right);
}

// Everything in `left` must come before everything in `right`. The root with the higher priority
// stays on top, which keeps the heap order.
int32_t SegmentRope::merge(int32_t left, int32_t right)
{
    if (left == none)
        return right;
    if (right == none)
        return left;
    if (m_nodes[size_t(left)].priority >= m_nodes[size_t(right)].priority) {
        const int32_t merged = merge(m_nodes[size_t(left)].right, right);
        m_nodes[size_t(left)].right = merged;
        refresh(left);
        return left;
    }
    const int32_t merged = merge(left, m_nodes[size_t(right)].left);
    m_nodes[size_t(right)].left = merged;
    refresh(right);
    return right;
}

std::pair<int32_t, int32_t> SegmentRope::split(int32_t node, int32_t count)
{
    if (node == none)
        return {none, none};
    const int32_t leftCount = countOf(m_nodes[size_t(node)].left);
    if (count <= leftCount) {
        const auto [first, rest] = split(m_nodes[size_t(node)].left, count);
        m_nodes[size_t(node)].left = rest;
        refresh(node);
        return {first, node};
    }
    // The left subtree and this node are already taken: for 5 segments with 3 on the left, 1 more
    // comes from the right.
    const auto [first, rest] = split(m_nodes[size_t(node)].right, count - leftCount - 1);
    m_nodes[size_t(node)].right = first;
    refresh(node);
    return {node, rest};
}

std::pair<int32_t, MediaTime> SegmentRope::find(const MediaTime &at) const
{
    int32_t index = 0;
    MediaTime start;
    for (int32_t node = m_root; node != none;) {
        const Node &n = m_nodes[size_t(node)];
        const MediaTime leftEnd = start + lengthOf(n.left);
        if (at < leftEnd) {
            node = n.left;
            continue;
        }
        const MediaTime ownEnd = leftEnd + n.segment.target.duration;
        // Ranges are half-open: with durations 4 and 6, time 4 gives index 1 and start 4.
        if (at < ownEnd)
            return {index + countOf(n.left), leftEnd};
        index += countOf(n.left) + 1;
        start = ownEnd;
        node = n.right;
    }
    return {index, start};
}

} // namespace av
