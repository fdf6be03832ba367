#include "timeline/scene/ClipCover.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace timeline {

namespace {

// Stretches of content x hidden by the clips seen so far, disjoint, none touching another. Clips
// come right to left (by falling left edges), so every stretch lies right of the left edge of the
// clip being looked at, which always shows, and each new stretch is the leftmost: the list is kept
// by falling left ends, and a clip costs a search and, amortised, one stretch added.
class Cover
{
public:
    // What of left...right is in sight, as a box's stretches from `left`.
    InSight uncovered(double left, double right) const
    {
        // The rightmost stretch starting at or before `right`, and the one before it.
        auto last = std::partition_point(m_spans.cbegin(), m_spans.cend(),
                                         [right](const Span &span) { return span.first > right; });
        double to = right;
        if (last != m_spans.cend() && last->second >= right)
            to = (last++)->first;
        if (!(left < to))
            return {{0, 0}, {0, 0}};
        if (last == m_spans.cend() || !(last->first > left))
            return {{0, to - left}, {0, 0}};
        return {{0, last->first - left}, {last->second - left, to - left}};
    }

    void hide(double from, double to)
    {
        if (!(from < to))
            return;
        while (!m_spans.empty() && m_spans.back().first <= to) {
            to = std::max(to, m_spans.back().second);
            m_spans.pop_back();
        }
        m_spans.push_back({from, to});
    }

private:
    using Span = std::pair<double, double>;
    std::vector<Span> m_spans; // by falling left ends
};

bool hides(const ClipLayers &layers)
{
    return layers.zPosition == 0 && layers.container.opacity >= 1 && layers.container.background.isValid()
        && layers.container.background.alpha() == 255;
}

} // namespace

namespace {

// Runs the cover down the entries from `last` (inclusive) to `first`, setting what shows of those
// before `written`.
void coverEntries(IDHash<ClipLayers> &records, const IntervalIndex &row, const IDSet &floating,
                  qsizetype first, qsizetype last, qsizetype written)
{
    Cover cover;
    const QList<IntervalIndex::Entry> &entries = row.entries();
    for (qsizetype i = last; i >= first; --i) {
        const IntervalIndex::Entry &entry = entries.at(i);
        const auto layers = records.find(entry.id);
        if (layers == records.end())
            continue;
        const QRectF frame = layers->container.frame;
        if (i < written)
            layers->uncovered = cover.uncovered(frame.left(), frame.right());
        if (!hides(*layers) || floating.contains(entry.id))
            continue;
        const double inset = coverInset(*layers);
        cover.hide(frame.left() + inset, frame.right() - inset);
    }
}

} // namespace

double coverInset(const ClipLayers &layers)
{
    return std::min(layers.container.cornerRadius, layers.container.frame.height() / 2) + 1;
}

void coverClips(IDHash<ClipLayers> &records, const IntervalIndex &row, const IDSet &floating)
{
    coverEntries(records, row, floating, 0, row.size() - 1, row.size());
}

void coverClipsAround(IDHash<ClipLayers> &records, const IntervalIndex &row, const IDSet &floating,
                      double from, double to)
{
    // A box shows what the clips after it starting inside it leave: those starting in from...to
    // reach the boxes from the first that reaches past `from` to the last starting by `to`, and
    // those boxes are covered only by clips starting before the furthest right edge among them.
    const QList<IntervalIndex::Entry> &entries = row.entries();
    const qsizetype first = row.firstReaching(from);
    const qsizetype written = row.endBefore(std::nextafter(to, std::numeric_limits<double>::infinity()));
    double reach = to;
    for (qsizetype i = first; i < written; ++i)
        reach = std::max(reach, entries.at(i).right);
    coverEntries(records, row, floating, first, std::max(row.endBefore(reach), written) - 1, written);
}

} // namespace timeline
