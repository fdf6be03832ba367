#pragma once

// The items of one row ordered by their left edge, for finding the few that meet a visible range
// without walking them all. Items may overlap (a hand-edited file may hold such clips or bars):
// a running maximum of right edges finds the first one that can still reach into the range.

#include <QList>
#include <QUuid>

#include <algorithm>
#include <utility>

namespace timeline {

class IntervalIndex
{
public:
    struct Entry
    {
        double left = 0;
        double right = 0;
        QUuid id;
        qsizetype position = 0; // in the list the index was made from
    };

    IntervalIndex() = default;
    explicit IntervalIndex(QList<Entry> entries);

    // Puts `entries`, those of list positions from `from` on, in place of the `removed` entries
    // there, shifting the positions after them: the index made from the list with that stretch
    // replaced, without sorting the rest again. Returns the entries taken out.
    QList<Entry> replace(qsizetype from, qsizetype removed, const QList<Entry> &entries);

    // The entries with left < to and right > from, in left-edge order.
    QList<Entry> meeting(double from, double to) const;
    // Calls `visit` with each of them, in the same order, without making a list.
    template<class F> void forEachMeeting(double from, double to, F &&visit) const
    {
        for (qsizetype i = firstReaching(from); i < m_entries.size() && m_entries.at(i).left < to; ++i) {
            if (m_entries.at(i).right > from)
                visit(m_entries.at(i));
        }
    }
    // Calls `visit` with each entry across an edge that moved from range `was` to range `now`: those
    // meeting the stretch between the two left edges or between the two right edges. Entries
    // inside both ranges or outside both are left out; one across both edges comes twice.
    template<class F>
    void forEachAcrossMovedEdges(std::pair<double, double> was, std::pair<double, double> now,
                                 F &&visit) const
    {
        forEachMeeting(std::min(was.first, now.first), std::max(was.first, now.first), visit);
        forEachMeeting(std::min(was.second, now.second), std::max(was.second, now.second), visit);
    }
    qsizetype size() const { return m_entries.size(); }
    // The first entry, in left-edge order, whose right edge or an earlier entry's passes `from`.
    qsizetype firstReaching(double from) const;
    // The entries up to this one in left-edge order start before `to`.
    qsizetype endBefore(double to) const;
    // Every entry, in left-edge order (the order rows are drawn in).
    const QList<Entry> &entries() const { return m_entries; }

private:
    void computeReach();

    QList<Entry> m_entries;
    QList<double> m_reach; // the largest right edge among the entries up to each one
};

} // namespace timeline
