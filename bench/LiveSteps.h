#pragma once

// Timing a pane's part in a slider's live steps: a gesture of live positions driven through the
// pane's slider as a drag does, each timed against the same value sent through the command alone
// on an editor state without a pane; and a count of the widgets made or destroyed meanwhile.

#include "kit/widgets/controls/LabeledSlider.h"

#include <QEvent>
#include <QObject>
#include <QSlider>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace livesteps {

using Clock = std::chrono::steady_clock;

// Counts widgets made and destroyed anywhere under the watched objects.
class ChildCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched->isWidgetType()
            && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved))
            ++count;
        return false;
    }
};

inline double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(p * double(values.size()))));
}

template<class F> double timedMs(F &&f)
{
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One gesture of `steps` live positions between `lower` and `upper` through the pane's slider, and
// the same positions through `commandAlone`; the pane's share of each step.
inline std::vector<double> gesture(LabeledSlider &slider, double lower, double upper, int steps,
                                   const std::function<void(double)> &commandAlone)
{
    std::vector<double> shares;
    QSlider *bar = slider.slider();
    bar->setSliderDown(true);
    for (int i = 0; i < steps; ++i) {
        const double position = lower + (upper - lower) * (0.1 + 0.8 * (i % 100) / 100.0);
        const double withPane = timedMs([&] { bar->setSliderPosition(slider.stepOf(position)); });
        const double alone = timedMs([&] { commandAlone(position); });
        shares.push_back(withPane - alone);
    }
    bar->setSliderDown(false);
    return shares;
}

inline void report(const char *name, const std::vector<double> &shares)
{
    std::printf("%-14s pane share per step: p50 %.3f ms, p99 %.3f ms (goal p99 < 2 ms)\n", name,
                percentile(shares, 0.5), percentile(shares, 0.99));
}

} // namespace livesteps
