#pragma once

// The timing the benchmarks share: the best of several runs, which on a busy machine is the figure
// least disturbed by other work, and beside it the median, where the spread matters too. A smoke
// run (SmokeRun.h) takes one run of each.

#include "SmokeRun.h"

#include <algorithm>
#include <chrono>
#include <vector>

template<class F> double bestSeconds(int runs, F &&body)
{
    using Clock = std::chrono::steady_clock;
    double best = 1e30;
    for (int i = 0; i < smokeOr(1, runs); ++i) {
        const auto start = Clock::now();
        body();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

struct RunTimes
{
    double best = 0;
    double median = 0;
};

template<class F> RunTimes bestAndMedianSeconds(int runs, F &&body)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    for (int i = 0; i < smokeOr(1, runs); ++i) {
        const auto start = Clock::now();
        body();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}
