#include "model/TimeFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(TimeFormat, CutsNeverRounds)
{
    const struct
    {
        double seconds;
        const char *plain;
        const char *hundredths;
        const char *tenths;
    } cases[] = {
        {0, "0:00", "0:00.00", "0:00.0"},
        {61.5, "1:01", "1:01.50", "1:01.5"},
        {65.97, "1:05", "1:05.96", "1:05.9"},
        {3600, "60:00", "60:00.00", "60:00.0"},
        {-4, "0:00", "0:00.00", "0:00.0"},
        {0.29, "0:00", "0:00.28", "0:00.2"},
        {2.3, "0:02", "0:02.29", "0:02.2"},
        {std::numeric_limits<double>::quiet_NaN(), "0:00", "0:00.00", "0:00.0"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TimeFormat::timecode(c.seconds), QLatin1String(c.plain)) << c.seconds;
        EXPECT_EQ(TimeFormat::timecode(c.seconds, true), QLatin1String(c.hundredths)) << c.seconds;
        EXPECT_EQ(formatTimecode(c.seconds), QLatin1String(c.tenths)) << c.seconds;
    }
}

TEST(TimeFormat, HugeAndInfiniteTimesStillGiveText)
{
    for (double t : {std::numeric_limits<double>::infinity(), 1e300}) {
        EXPECT_FALSE(TimeFormat::timecode(t, true).isEmpty());
        EXPECT_FALSE(formatTimecode(t).isEmpty());
    }
}

} // namespace
