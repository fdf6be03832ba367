/*
 * Does arithmetic on times held as whole ticks of an integer timescale, so that sums and
 * differences stay exact as long as a common timescale fits an int.
 */
#include "MediaTime.h"

extern "C" {
#include <libavutil/mathematics.h>
}

#include <cmath>
#include <numeric>

namespace av {

namespace {

// Rounds halves away from zero and passes the smallest and largest 64-bit values through
// unchanged.
constexpr auto nearest = AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX);

// The common timescale of two times, when it fits; else the larger one (rounding the other).
int commonTimescale(int a, int b)
{
    // Timescales 600 and 1000 meet at 3000, where both times are whole ticks.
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
    // Negative and non-finite seconds become zero.
    return fromSeconds(std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0);
}

MediaTime MediaTime::fromTimeBase(qint64 ticks, AVRational timeBase)
{
    // A unit of 1/den is kept exactly; others are rounded to microseconds, so one tick of
    // 1001/30000 becomes 33367.
    if (timeBase.num == 1 && timeBase.den > 0)
        return MediaTime(ticks, timeBase.den);
    return MediaTime(av_rescale_q_rnd(ticks, timeBase, AVRational {1, 1000000}, nearest), 1000000);
}

MediaTime MediaTime::converted(int timescale) const
{
    return MediaTime(ticks(AVRational {1, timescale}), timescale);
}

qint64 MediaTime::ticks(AVRational timeBase) const
{
    return av_rescale_q_rnd(m_value, AVRational {1, m_timescale}, timeBase, nearest);
}

MediaTime MediaTime::operator+(const MediaTime &other) const
{
    const int scale = commonTimescale(m_timescale, other.m_timescale);
    return MediaTime(converted(scale).m_value + other.converted(scale).m_value, scale);
}

MediaTime MediaTime::operator-(const MediaTime &other) const
{
    const int scale = commonTimescale(m_timescale, other.m_timescale);
    return MediaTime(converted(scale).m_value - other.converted(scale).m_value, scale);
}

std::strong_ordering MediaTime::operator<=>(const MediaTime &other) const
{
    // Cross-multiplying in 128 bits neither overflows nor rounds: 1/2 and 300/600 compare equal,
    // as both products are 600. The order relies on positive timescales.
    const __int128 left = __int128(m_value) * other.m_timescale;
    const __int128 right = __int128(other.m_value) * m_timescale;
    return left <=> right;
}

} // namespace av
