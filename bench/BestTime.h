#pragma once

// The timing the benchmarks share: the best of several runs, which on a busy machine is the figure
// least disturbed by other work.

#include <algorithm>
#include <chrono>

template<class F>
double bestSeconds(int runs, F &&body)
{
    using Clock = std::chrono::steady_clock;
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        body();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}
