#pragma once

// Seconds on the system's steady clock: the default of the injectable clocks that caches and
// animations measure time with (tests hand in their own).

#include <chrono>

inline double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
