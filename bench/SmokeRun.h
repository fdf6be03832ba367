#pragma once

// The benchmarks' quick run: with VISTREL_BENCH_SMOKE set (to anything but 0), a benchmark takes
// the smallest sizes and fewest rounds that still pass through each of its steps. CI runs every
// benchmark so, to see that each still builds, runs and finds nothing wrong; its figures mean
// nothing then.

#include <cstdlib>
#include <cstring>

inline bool smokeRun()
{
    const char *value = std::getenv("VISTREL_BENCH_SMOKE");
    return value && *value && std::strcmp(value, "0") != 0;
}

// `full` on a measuring run, `smoke` on a quick one.
template<class T> T smokeOr(T smoke, T full)
{
    return smokeRun() ? smoke : full;
}
