#include "model/text/TimeFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Parts
{
    long long minutes = 0;
    long long seconds = 0;
    int hundredths = 0;
};

// Times are cut, never rounded: 1.996 s reads 0:01.99. The cut is taken of the time as written in
// decimals: 1.2 is stored a hair below 1.2 and must still read 0:01.20, so the count of hundredths
// gets a margin far above a double's error at any timeline length and far below a hundredth.
// Infinite and overlong times do not occur on a timeline; they are held at a large count so that a
// text still results.
Parts split(double t)
{
    if (!(t >= 0))
        t = 0;
    const double limit = static_cast<double>(std::numeric_limits<long long>::max() / 200);
    const long long count = static_cast<long long>(std::floor(std::min(t, limit) * 100 + 1e-6));
    const long long whole = count / 100;
    return {whole / 60, whole % 60, static_cast<int>(count % 100)};
}

} // namespace

QString TimeFormat::timecode(double seconds, bool fractional)
{
    const Parts p = split(seconds);
    if (!fractional)
        return QString::asprintf("%lld:%02lld", p.minutes, p.seconds);
    return QString::asprintf("%lld:%02lld.%02d", p.minutes, p.seconds, p.hundredths);
}

QString formatTimecode(double seconds)
{
    const Parts p = split(seconds);
    return QString::asprintf("%lld:%02lld.%d", p.minutes, p.seconds, p.hundredths / 10);
}
