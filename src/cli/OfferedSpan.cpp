#include "Toolbox.h"

#include "model/TimeFormat.h"

#include <cmath>

namespace {

// The printed hundredth nearest `edge` on the inner side (`step` +1 moves up from a start, -1 down
// from an end), so that the printed time passes the same check as the edge itself.
double inwardHundredth(double edge, double tolerance, int step)
{
    const double nearest = std::round(edge * 100);
    const double printed = nearest / 100;
    const bool outside = step > 0 ? printed < edge - tolerance : printed > edge + tolerance;
    return outside ? (nearest + step) / 100 : printed;
}

} // namespace

QString Toolbox::offeredSpan(double from, double to, double tolerance)
{
    const QString end = std::isinf(to) ? QStringLiteral("the end") : offeredMost(to, tolerance);
    return TimeFormat::timecode(inwardHundredth(from, tolerance, 1), true) + QStringLiteral("\u2013") + end;
}

QString Toolbox::offeredMost(double most, double tolerance)
{
    return TimeFormat::timecode(inwardHundredth(most, tolerance, -1), true);
}
