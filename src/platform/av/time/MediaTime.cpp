#include "platform/av/time/MediaTime.h"

#include <cmath>
#include <limits>
#include <numeric>

namespace av {

namespace {

// `value` in units of `from` as units of `to`, halves rounded away from zero. The extremes pass
// unchanged (FFmpeg's "no time" is the lowest value), and a result out of range, or a time base
// that is not positive, gives the lowest: what FFmpeg's own rescaling gives with
// AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX, written out so that times need no FFmpeg library.
qint64 rescaled(qint64 value, AVRational from, AVRational to)
{
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    if (value == lowest || value == highest)
        return value;
    const __int128 scale = __int128(from.num) * to.den;
    const __int128 divisor = __int128(to.num) * from.den;
    if (divisor <= 0 || scale < 0)
        return lowest;
    const __int128 magnitude = (__int128(value < 0 ? -value : value) * scale + divisor / 2) / divisor;
    if (magnitude > highest)
        return lowest;
    return qint64(value < 0 ? -magnitude : magnitude);
}

// The common timescale of two times, when it fits; else the larger one (rounding the other).
int commonTimescale(int a, int b)
{
    const qint64 lcm = std::lcm(qint64(a), qint64(b));
    return lcm <= std::numeric_limits<int>::max() ? int(lcm) : std::max(a, b);
}

} // namespace

MediaTime MediaTime::fromSeconds(double seconds, int timescale)
{
    if (!std::isfinite(seconds))
        return MediaTime(0, timescale);
    return MediaTime(qint64(std::llround(seconds * timescale)), timescale);
}

MediaTime MediaTime::compositionTime(double seconds)
{
    return fromSeconds(std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0);
}

MediaTime MediaTime::fromTimeBase(qint64 ticks, AVRational timeBase)
{
    if (timeBase.num == 1 && timeBase.den > 0)
        return MediaTime(ticks, timeBase.den);
    return MediaTime(rescaled(ticks, timeBase, AVRational {1, 1000000}), 1000000);
}

MediaTime MediaTime::converted(int timescale) const
{
    return MediaTime(ticks(AVRational {1, timescale}), timescale);
}

qint64 MediaTime::ticks(AVRational timeBase) const
{
    return rescaled(m_value, AVRational {1, m_timescale}, timeBase);
}

// Times of one timescale, as every composition time is, add without converting.
MediaTime MediaTime::operator+(const MediaTime &other) const
{
    if (m_timescale == other.m_timescale)
        return MediaTime(m_value + other.m_value, m_timescale);
    const int scale = commonTimescale(m_timescale, other.m_timescale);
    return MediaTime(converted(scale).m_value + other.converted(scale).m_value, scale);
}

MediaTime MediaTime::operator-(const MediaTime &other) const
{
    if (m_timescale == other.m_timescale)
        return MediaTime(m_value - other.m_value, m_timescale);
    const int scale = commonTimescale(m_timescale, other.m_timescale);
    return MediaTime(converted(scale).m_value - other.converted(scale).m_value, scale);
}

std::strong_ordering MediaTime::operator<=>(const MediaTime &other) const
{
    const __int128 left = __int128(m_value) * other.m_timescale;
    const __int128 right = __int128(other.m_value) * m_timescale;
    return left <=> right;
}

} // namespace av
