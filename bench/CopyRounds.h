#pragma once

// What the copying benchmarks share: a round timed after a `sync`, so that neither side pays for
// the writeback of the other; the median of the rounds; and the longest stall of the main loop
// while a command waits on its copy, with the idle loop's over as long (the machine's own
// scheduling latency).

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include <unistd.h>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double secondsAfterSync(const std::function<void()> &work)
{
    ::sync();
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The longest gap between turns of the main loop, in milliseconds, while `work` runs the loop.
inline double longestGap(const std::function<void()> &work)
{
    double longest = 0;
    Clock::time_point last = Clock::now();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    });
    ticker.start(1);
    work();
    return longest;
}

// The loop doing nothing for the given time.
inline void idle(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace bench
