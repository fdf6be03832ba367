#pragma once

#include <QtGlobal>

#include <compare>
#include <cstdint>

extern "C" {
#include <libavutil/rational.h>
}

namespace av {

// An exact time: `value` / `timescale` seconds. Composition works in 1/600 s, streams in their own
// time bases; conversions between them round to the nearest tick, halves away from zero, so a
// time made from seconds lands where a Core-Media-style timeline expects it. Comparison is exact
// across timescales. A timescale is always positive.
class MediaTime
{
public:
    static constexpr int defaultTimescale = 600;

    constexpr MediaTime() = default;
    constexpr MediaTime(qint64 value, int timescale)
        : m_value(value)
        , m_timescale(timescale > 0 ? timescale : defaultTimescale)
    {
    }

    // The nearest tick of `timescale` to `seconds`; non-finite seconds give zero.
    static MediaTime fromSeconds(double seconds, int timescale = defaultTimescale);
    // As fromSeconds, with negative seconds raised to 0 first: the form every composition time takes.
    static MediaTime compositionTime(double seconds);
    // A count of `timeBase` units (a stream's pts or duration), held exactly when the base is 1/n.
    static MediaTime fromTimeBase(qint64 ticks, AVRational timeBase);

    constexpr qint64 value() const { return m_value; }
    constexpr int timescale() const { return m_timescale; }
    double seconds() const { return double(m_value) / m_timescale; }

    // The same time in another timescale or stream time base, rounded to the nearest tick.
    MediaTime converted(int timescale) const;
    qint64 ticks(AVRational timeBase) const;

    MediaTime operator+(const MediaTime &other) const;
    MediaTime operator-(const MediaTime &other) const;
    bool operator==(const MediaTime &other) const { return (*this <=> other) == 0; }
    std::strong_ordering operator<=>(const MediaTime &other) const;

private:
    qint64 m_value = 0;
    int m_timescale = defaultTimescale;
};

} // namespace av
