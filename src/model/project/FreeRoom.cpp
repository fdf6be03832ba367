#include "model/project/FreeRoom.h"

#include "model/project/Clip.h"
#include "model/project/TimelineTolerances.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The clips either side of the wanted time a window starts with; it doubles until it settles.
constexpr qsizetype kWindowClips = 16;

struct Span
{
    double start;
    double end;
};

} // namespace

FreeRoom::FreeRoom(const ClipList &clips, const std::optional<QUuid> &excluding)
{
    std::vector<Span> others;
    others.reserve(static_cast<size_t>(clips.size()));
    for (const Clip &c : clips) {
        if (c.id != excluding)
            others.push_back({c.timelineStart, c.end()});
    }
    const auto startsEarlier = [](const Span &a, const Span &b) { return a.start < b.start; };
    if (!std::is_sorted(others.begin(), others.end(), startsEarlier))
        std::stable_sort(others.begin(), others.end(), startsEarlier);
    for (const Span &s : others)
        pass(s.start, s.end);
}

void FreeRoom::consider(const Gap &gap, double length, double near, Best &best)
{
    if (gap.end - gap.start < length - kTimeTolerance)
        return;
    // The tolerance lets a clip start a little before its gap; never before the timeline.
    const double candidate = std::max(std::min(std::max(gap.start, near), gap.end - length), 0.0);
    const double distance = std::abs(candidate - near);
    if (distance < best.distance) {
        best.start = candidate;
        best.distance = distance;
    }
}

FreeRoom::FreeRoom(const ClipList &clips, qsizetype first, qsizetype last, double cursor)
    : m_tail(cursor)
    , m_open(last == clips.size())
{
    m_gaps.reserve(size_t(last - first + 1));
    for (auto c = clips.begin() + first; c != clips.begin() + last; ++c)
        pass(c->timelineStart, c->end());
    if (!m_open && m_tail < clips[last].timelineStart)
        m_gaps.push_back({m_tail, clips[last].timelineStart});
}

void FreeRoom::pass(double start, double end)
{
    if (m_tail < start)
        m_gaps.push_back({m_tail, start});
    m_tail = std::max(m_tail, end);
    m_plain = m_plain && end >= start;
}

std::optional<double> FreeRoom::nearestStart(double length, double near, std::optional<double> limit) const
{
    return withinLimit(nearest(length, near, limit), length, limit);
}

std::optional<double> FreeRoom::nearestStartAround(const ClipList &clips, double length, double near,
                                                   std::optional<double> limit)
{
    const qsizetype count = clips.size();
    const qsizetype pivot
        = std::upper_bound(clips.begin(), clips.end(), near, [](double time, const Clip &c) {
              return time < c.timelineStart;
          }).index();
    for (qsizetype reach = kWindowClips;; reach *= 2) {
        const qsizetype first = std::max<qsizetype>(pivot - reach, 0);
        const qsizetype last = std::min(pivot + reach, count);
        const FreeRoom window(clips, first, last, std::max(clips.latestEndBefore(first).value_or(0.0), 0.0));
        const Best best = window.nearest(length, near, limit);
        // A gap before the window ends by the start of the clip before it, and any start in it lies
        // no later than that end less the length; one after it begins where the window's clips end.
        const bool nothingNearerBefore
            = first == 0 || near - std::max(clips[first - 1].timelineStart - length, 0.0) > best.distance;
        const bool nothingNearerAfter
            = last == count || window.m_tail - 2 * kTimeTolerance - near > best.distance;
        if (nothingNearerBefore && nothingNearerAfter)
            return withinLimit(best, length, limit);
    }
}

FreeRoom::Best FreeRoom::nearest(double length, double near, std::optional<double> limit) const
{
    const std::optional<Gap> tail
        = m_open ? std::optional<Gap>(Gap {m_tail, limit.value_or(kInfinity)}) : std::nullopt;
    // A gap's start lies no nearer than its start less the tolerance when it fits, and no later
    // than its end less the length (or 0): bounds that only grow away from the wanted time.
    const auto beyondRight
        = [&](const Gap &gap, double bound) { return gap.start - kTimeTolerance - near > bound; };
    const auto beyondLeft
        = [&](const Gap &gap, double bound) { return near - std::max(gap.end - length, 0.0) > bound; };

    Best bound {std::nullopt, kInfinity};
    if (tail)
        consider(*tail, length, near, bound);
    const auto pivot = std::partition_point(m_gaps.begin(), m_gaps.end(),
                                            [near](const Gap &gap) { return gap.end <= near; });
    auto last = pivot;
    for (; last != m_gaps.end() && !beyondRight(*last, bound.distance); ++last)
        consider(*last, length, near, bound);
    auto first = pivot;
    for (; first != m_gaps.begin() && !beyondLeft(*(first - 1), bound.distance); --first)
        consider(*(first - 1), length, near, bound);

    // No gap outside [first, last) comes as near as the bound: walking the rest in order settles
    // ties as a walk over every gap would.
    Best best {std::nullopt, kInfinity};
    for (auto gap = first; gap != last; ++gap)
        consider(*gap, length, near, best);
    if (tail)
        consider(*tail, length, near, best);
    return best;
}

std::optional<double> FreeRoom::withinLimit(const Best &best, double length, std::optional<double> limit)
{
    if (best.start && limit && *best.start + length > *limit + kTimeTolerance)
        return std::nullopt;
    return best.start;
}

bool FreeRoom::occupy(double start, double end)
{
    if (!m_plain || !(end >= start))
        return false;
    // The gaps whose open stretch the clip reaches keep what lies before and after it.
    const auto first = std::partition_point(m_gaps.begin(), m_gaps.end(),
                                            [start](const Gap &gap) { return gap.end <= start; });
    const auto last
        = std::partition_point(first, m_gaps.end(), [end](const Gap &gap) { return gap.start < end; });
    if (first != last) {
        std::array<Gap, 2> pieces {};
        size_t kept = 0;
        if (first->start < start)
            pieces[kept++] = {first->start, start};
        if (end < (last - 1)->end)
            pieces[kept++] = {end, (last - 1)->end};
        const auto at = m_gaps.erase(first, last);
        m_gaps.insert(at, pieces.begin(), pieces.begin() + kept);
    }
    if (end > m_tail) {
        if (m_tail < start)
            m_gaps.push_back({m_tail, start});
        m_tail = end;
    }
    return true;
}
