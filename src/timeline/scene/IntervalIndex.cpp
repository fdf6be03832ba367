/*
 * Keeps a row's entries sorted by left edge beside an equally long list of the running maximum of
 * their right edges. That maximum does not fall from one entry to the next, so a query's start is
 * found by binary search even when the right edges are in no order. Both lists are read by the
 * same index, so each change to the entries must be followed by computeReach().
 */
#include "timeline/scene/IntervalIndex.h"

#include <algorithm>
#include <limits>

namespace timeline {

IntervalIndex::IntervalIndex(QList<Entry> entries)
    : m_entries(std::move(entries))
{
    const auto byLeft = [](const Entry &a, const Entry &b) { return a.left < b.left; };
    // A free track's clips come sorted by start already.
    if (!std::is_sorted(m_entries.cbegin(), m_entries.cend(), byLeft))
        std::stable_sort(m_entries.begin(), m_entries.end(), byLeft);
    computeReach();
}

QList<IntervalIndex::Entry> IntervalIndex::replace(qsizetype from, qsizetype removed,
                                                   const QList<Entry> &entries)
{
    // Taking out two entries and putting in three moves the later positions up by one.
    const qsizetype shift = entries.size() - removed;
    QList<Entry> kept;
    QList<Entry> taken;
    kept.reserve(m_entries.size() + shift);
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.position < from)
            kept.append(entry);
        else if (entry.position < from + removed)
            taken.append(entry);
        else
            kept.append({entry.left, entry.right, entry.id, entry.position + shift});
    }
    // Equal left edges stay in list order, as the sort that made the index left them.
    const auto before = [](const Entry &a, const Entry &b) {
        return a.left < b.left || (a.left == b.left && a.position < b.position);
    };
    // Each insertion leaves the list sorted, which the next binary search relies on.
    for (const Entry &entry : entries)
        kept.insert(std::upper_bound(kept.cbegin(), kept.cend(), entry, before) - kept.cbegin(), entry);
    m_entries = std::move(kept);
    computeReach();
    return taken;
}

void IntervalIndex::computeReach()
{
    m_reach.resize(m_entries.size());
    double reach = -std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        // Entries 0–10, 2–4 and 6–8 all get a reach of 10, so a search from 9 starts at the long
        // first one.
        reach = std::max(reach, m_entries.at(i).right);
        m_reach[i] = reach;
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
    // The upper bound skips a reach equal to `from`, so an entry that only touches the range is
    // not met.
    return std::upper_bound(m_reach.cbegin(), m_reach.cend(), from) - m_reach.cbegin();
}

qsizetype IntervalIndex::endBefore(double to) const
{
    return std::partition_point(m_entries.cbegin(), m_entries.cend(),
                                [to](const Entry &entry) { return entry.left < to; })
        - m_entries.cbegin();
}

} // namespace timeline
