/*
 * Maps a caption offset linearly to a slider step and back, one step being 0.0001: 0.125 gives
 * step 1050, and 1050 gives 0.125 again.
 */
#include "PlacementSlider.h"

#include <algorithm>
#include <cmath>

namespace PlacementSlider {

int step(double offset)
{
    if (!std::isfinite(offset))
        return 0;
    const double clamped = std::clamp(offset, minimum, maximum);
    return static_cast<int>(std::lround((clamped - minimum) / (maximum - minimum) * steps));
}

double offset(int step)
{
    return minimum + (maximum - minimum) * std::clamp(step, 0, steps) / steps;
}

QString percentText(double offset)
{
    // Beyond a million the dash also keeps the cast to long long in range.
    if (!std::isfinite(offset) || std::abs(offset) > 1e6)
        return QStringLiteral("–%");
    // std::round takes halves away from zero.
    return QString::number(static_cast<long long>(std::round(offset * 100))) + QStringLiteral("%");
}

} // namespace PlacementSlider
