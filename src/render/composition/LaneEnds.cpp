/*
 * Keeps the lanes' ends in a binary tree of minimums, updated from leaf to root and searched from
 * root to leaf.
 */
#include "render/composition/LaneEnds.h"

#include <algorithm>
#include <limits>

LaneEnds::LaneEnds(qsizetype capacity)
{
    while (m_leaves < capacity)
        m_leaves *= 2;
    // Lanes not made yet end at infinity, so no finite time finds them free.
    m_earliest.assign(size_t(2 * m_leaves), std::numeric_limits<double>::infinity());
}

qsizetype LaneEnds::firstFreeAt(double time) const
{
    if (!(m_earliest[1] <= time))
        return m_count;
    size_t node = 1;
    while (node < size_t(m_leaves))
        node = m_earliest[2 * node] <= time ? 2 * node : 2 * node + 1;
    return qsizetype(node) - m_leaves;
}

void LaneEnds::setEnd(qsizetype lane, double end)
{
    m_count = std::max(m_count, lane + 1);
    size_t node = size_t(lane + m_leaves);
    m_earliest[node] = end;
    for (node /= 2; node >= 1; node /= 2)
        m_earliest[node] = std::min(m_earliest[2 * node], m_earliest[2 * node + 1]);
}
