#include "TimeFormat.h"

#include <cmath>
#include <limits>

namespace {

struct Parts
{
    long long minutes = 0;
    long long seconds = 0;
    double fraction = 0;
};

// Infinite and overlong times do not occur on a timeline; they are held at the largest whole
// number of seconds so that a text still results.
Parts split(double t)
{
    if (!(t >= 0))
        t = 0;
    const double limit = static_cast<double>(std::numeric_limits<long long>::max() / 2);
    if (t > limit)
        t = limit;
    const long long whole = static_cast<long long>(t);
    return {whole / 60, whole % 60, t - std::floor(t)};
}

} // namespace

QString TimeFormat::timecode(double seconds, bool fractional)
{
    const Parts p = split(seconds);
    if (!fractional)
        return QString::asprintf("%lld:%02lld", p.minutes, p.seconds);
    const int hundredths = static_cast<int>(p.fraction * 100);
    return QString::asprintf("%lld:%02lld.%02d", p.minutes, p.seconds, hundredths);
}

QString formatTimecode(double seconds)
{
    const Parts p = split(seconds);
    const int tenths = static_cast<int>(p.fraction * 10);
    return QString::asprintf("%lld:%02lld.%d", p.minutes, p.seconds, tenths);
}
