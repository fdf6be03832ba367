/*
 * Runs the same spans through LaneEnds and through a plain linear scan, and expects the same lane
 * for each span. found() drives LaneEnds by asking for a lane free at a span's start and then
 * setting that lane's new end, while scanned() does the same over a vector of ends. Spans must
 * come in order of start, because a lane is remembered only by its latest end.
 */
#include "render/composition/LaneEnds.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct Span
{
    double start;
    double end;
};

// The lane each span takes, spans in order of start: the first lane ending at or before its
// start, scanned one by one, else a new one.
std::vector<qsizetype> scanned(const std::vector<Span> &spans)
{
    std::vector<double> ends;
    std::vector<qsizetype> taken;
    for (const Span &span : spans) {
        const auto free
            = std::find_if(ends.begin(), ends.end(), [&](double end) { return end <= span.start; });
        // Taken before push_back, which may reallocate and invalidate both iterators. With no lane
        // free the distance equals the old size, which is the index the new lane gets.
        const qsizetype lane = free - ends.begin();
        if (free == ends.end())
            ends.push_back(span.end);
        else
            *free = span.end;
        taken.push_back(lane);
    }
    return taken;
}

std::vector<qsizetype> found(const std::vector<Span> &spans)
{
    LaneEnds ends(qsizetype(spans.size()));
    std::vector<qsizetype> taken;
    for (const Span &span : spans) {
        const qsizetype lane = ends.firstFreeAt(span.start);
        ends.setEnd(lane, span.end);
        taken.push_back(lane);
    }
    // Lanes are numbered from 0 without gaps, so the count is the highest lane plus one. An empty
    // list has no maximum to dereference.
    EXPECT_EQ(ends.count(), spans.empty() ? 0 : *std::max_element(taken.begin(), taken.end()) + 1);
    return taken;
}

// `count` spans of `length` whose starts step by `step`: each starts inside the ones before.
std::vector<Span> stacked(int count, double step, double length)
{
    std::vector<Span> spans;
    for (int i = 0; i < count; ++i)
        spans.push_back({i * step, i * step + length});
    return spans;
}

std::vector<Span> scattered(int count)
{
    // The fixed seed gives the same spans on every run: starts from 0 to 99.9 and lengths from 0.1
    // to 20, so no span is empty.
    std::mt19937 random(11);
    std::vector<Span> spans;
    for (int i = 0; i < count; ++i) {
        const double start = double(random() % 1000) / 10;
        spans.push_back({start, start + 0.1 + double(random() % 200) / 10});
    }
    std::stable_sort(spans.begin(), spans.end(),
                     [](const Span &a, const Span &b) { return a.start < b.start; });
    return spans;
}

} // namespace

TEST(LaneEnds, givesEachSpanTheLaneAScanGives)
{
    struct Row
    {
        const char *name;
        std::vector<Span> spans;
    };
    // In the reuse row the lanes are 0, 1, 2, 0, 1. At 5 the ends are 5, 2 and 6, and lane 0 is
    // free because an end equal to the start counts. At 6 they are 7, 2 and 6, and lane 1 wins
    // over lane 2.
    const Row rows[] = {
        {"none", {}},
        {"one", {{0, 1}}},
        {"end to end share one lane", {{0, 1}, {1, 2}, {2, 3}}},
        {"overlapping take a lane each", {{0, 3}, {1, 4}, {2, 5}}},
        {"the first freed lane is reused, not the latest", {{0, 5}, {1, 2}, {1.5, 6}, {5, 7}, {6, 8}}},
        {"equal starts", {{0, 1}, {0, 1}, {0, 1}, {1, 2}, {1, 2}}},
        {"thousands sounding at once", stacked(3000, 0.01, 8)},
        {"scattered", scattered(2000)},
    };
    for (const Row &row : rows)
        EXPECT_EQ(found(row.spans), scanned(row.spans)) << row.name;
}
