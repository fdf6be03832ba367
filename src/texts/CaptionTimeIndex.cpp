#include "CaptionTimeIndex.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>

CaptionTimeIndex::CaptionTimeIndex(const QList<CaptionBar> &bars)
{
    // A bar whose start is not before its end (NaN included) never shows.
    std::vector<qsizetype> byStart;
    for (qsizetype i = 0; i < bars.size(); ++i) {
        if (bars[i].start < bars[i].end) {
            byStart.push_back(i);
            m_bounds.push_back(bars[i].start);
            m_bounds.push_back(bars[i].end);
        }
    }
    std::stable_sort(byStart.begin(), byStart.end(),
                     [&bars](qsizetype a, qsizetype b) { return bars[a].start < bars[b].start; });
    std::sort(m_bounds.begin(), m_bounds.end());
    m_bounds.erase(std::unique(m_bounds.begin(), m_bounds.end()), m_bounds.end());

    // The bars showing at a bound are those started at or before it and ending after it; the
    // smallest offset among them is the answer. Ended bars leave the heap once they reach its top.
    std::priority_queue<qsizetype, std::vector<qsizetype>, std::greater<>> showing;
    size_t next = 0;
    m_first.reserve(m_bounds.size());
    for (const double bound : m_bounds) {
        while (next < byStart.size() && bars[byStart[next]].start <= bound)
            showing.push(byStart[next++]);
        while (!showing.empty() && bars[showing.top()].end <= bound)
            showing.pop();
        m_first.push_back(showing.empty() ? -1 : showing.top());
    }
}

qsizetype CaptionTimeIndex::firstAt(double time) const
{
    if (std::isnan(time))
        return -1;
    const auto after = std::upper_bound(m_bounds.begin(), m_bounds.end(), time);
    if (after == m_bounds.begin())
        return -1;
    return m_first[static_cast<size_t>(after - m_bounds.begin() - 1)];
}
