/*
 * Sorts intervals by left end and keeps the running maximum of their right ends, so a search can
 * skip the leading entries that end too early.
 */
#include "IntervalIndex.h"

#include <algorithm>
#include <limits>

namespace timeline {

IntervalIndex::IntervalIndex(QList<Entry> entries)
    : m_entries(std::move(entries))
{
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry &a, const Entry &b) { return a.left < b.left; });
    m_reach.reserve(m_entries.size());
    double reach = -std::numeric_limits<double>::infinity();
    for (const Entry &entry : m_entries) {
        reach = std::max(reach, entry.right);
        m_reach.append(reach);
    }
}

QList<IntervalIndex::Entry> IntervalIndex::meeting(double from, double to) const
{
    QList<Entry> found;
    forEachMeeting(from, to, [&found](const Entry &entry) { found.append(entry); });
    return found;
}

qsizetype IntervalIndex::firstReaching(double from) const
{
    // Right ends 5, 9, 7 give reaches 5, 9, 9, which stay sorted for the binary search. From 5 the
    // answer is 1: ending exactly there is not enough.
    return std::upper_bound(m_reach.cbegin(), m_reach.cend(), from) - m_reach.cbegin();
}

} // namespace timeline
