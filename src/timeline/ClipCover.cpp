#include "ClipCover.h"

#include <map>

namespace timeline {

namespace {

// Stretches of content x hidden by the clips seen so far: disjoint, none touching another, by
// their left ends.
class Cover
{
public:
    // What of left...right is in sight, as a box's stretches from `left`.
    InSight uncovered(double left, double right) const
    {
        double from = left;
        double to = right;
        if (const auto covering = find(left); covering != m_spans.cend())
            from = covering->second;
        if (const auto covering = find(right); covering != m_spans.cend())
            to = covering->first;
        if (!(from < to))
            return {{0, 0}, {0, 0}};
        // The last hidden stretch between the first point in sight and the last parts them.
        auto between = m_spans.lower_bound(to);
        if (between == m_spans.cbegin() || !(std::prev(between)->first > from))
            return {{from - left, to - left}, {0, 0}};
        --between;
        return {{from - left, between->first - left}, {between->second - left, to - left}};
    }

    void hide(double from, double to)
    {
        if (!(from < to))
            return;
        auto first = m_spans.upper_bound(from);
        if (first != m_spans.begin() && std::prev(first)->second >= from)
            --first;
        auto last = first;
        while (last != m_spans.end() && last->first <= to) {
            from = std::min(from, last->first);
            to = std::max(to, last->second);
            ++last;
        }
        m_spans.erase(first, last);
        m_spans.emplace(from, to);
    }

private:
    // The stretch holding x, or end().
    std::map<double, double>::const_iterator find(double x) const
    {
        auto after = m_spans.upper_bound(x);
        if (after == m_spans.cbegin())
            return m_spans.cend();
        const auto holding = std::prev(after);
        return holding->second >= x ? holding : m_spans.cend();
    }

    std::map<double, double> m_spans;
};

bool hides(const ClipLayers &layers)
{
    return layers.zPosition == 0 && layers.container.opacity >= 1 && layers.container.background.isValid()
        && layers.container.background.alpha() == 255;
}

} // namespace

void coverClips(IDHash<ClipLayers> &records, const IntervalIndex &row, const IDSet &floating)
{
    Cover cover;
    const QList<IntervalIndex::Entry> &entries = row.entries();
    for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry) {
        const auto layers = records.find(entry->id);
        if (layers == records.end())
            continue;
        const QRectF frame = layers->container.frame;
        layers->uncovered = cover.uncovered(frame.left(), frame.right());
        if (!hides(*layers) || floating.contains(entry->id))
            continue;
        // A point past the rounding, where the body covers every line of the row.
        const double inset = std::min(layers->container.cornerRadius, frame.height() / 2) + 1;
        cover.hide(frame.left() + inset, frame.right() - inset);
    }
}

} // namespace timeline
