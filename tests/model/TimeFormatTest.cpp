/*
 * Checks how seconds become minute and second text in three lengths: whole seconds, hundredths on
 * request, and tenths from formatTimecode. Digits beyond the chosen length are cut off. The binary
 * error of a decimal number must not cost it a hundredth.
 */
#include "model/text/TimeFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Decimal times print as written and are cut, never rounded; the shorter forms are the start of the
// hundredths text.
TEST(TimeFormat, PrintsDecimalsAsWrittenAndCutsTheRest)
{
    // Multiplying 0.29 by 100 in binary gives slightly under 29, so plain cutting would print
    // 0.28. Yet 59.996 must stay at 59.99 and not round up into the next minute. Minutes are not
    // carried into hours, so 86399.99 gives 1439:59. Negative times and NaN print as zero.
    const struct
    {
        double seconds;
        const char *plain;
        const char *hundredths;
        const char *tenths;
    } cases[] = {
        {0, "0:00", "0:00.00", "0:00.0"},
        {61.5, "1:01", "1:01.50", "1:01.5"},
        {65.97, "1:05", "1:05.97", "1:05.9"},
        {3600, "60:00", "60:00.00", "60:00.0"},
        {-4, "0:00", "0:00.00", "0:00.0"},
        {0.29, "0:00", "0:00.29", "0:00.2"},
        {1.2, "0:01", "0:01.20", "0:01.2"},
        {1.4, "0:01", "0:01.40", "0:01.4"},
        {2.3, "0:02", "0:02.30", "0:02.3"},
        {21.95, "0:21", "0:21.95", "0:21.9"},
        {5.789, "0:05", "0:05.78", "0:05.7"},
        {7.964, "0:07", "0:07.96", "0:07.9"},
        {59.996, "0:59", "0:59.99", "0:59.9"},
        {3599.999, "59:59", "59:59.99", "59:59.9"},
        {86399.99, "1439:59", "1439:59.99", "1439:59.9"},
        {std::numeric_limits<double>::quiet_NaN(), "0:00", "0:00.00", "0:00.0"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TimeFormat::timecode(c.seconds), QLatin1String(c.plain)) << c.seconds;
        EXPECT_EQ(TimeFormat::timecode(c.seconds, true), QLatin1String(c.hundredths)) << c.seconds;
        EXPECT_EQ(formatTimecode(c.seconds), QLatin1String(c.tenths)) << c.seconds;
    }
}

TEST(TimeFormat, EveryHundredthUpToTwentySecondsPrintsAsWritten)
{
    for (int count = 0; count <= 2000; ++count) {
        // The expected text is built from whole numbers alone, so it has no rounding of its own:
        // 129 gives 0:01.29.
        const QString written = QString::asprintf("0:%02d.%02d", count / 100, count % 100);
        EXPECT_EQ(TimeFormat::timecode(QString::number(count / 100.0).toDouble(), true), written);
    }
}

TEST(TimeFormat, HugeAndInfiniteTimesStillGiveText)
{
    // Such times do not fit an integer, so only the presence of some text is required, not its
    // wording.
    for (double t : {std::numeric_limits<double>::infinity(), 1e300}) {
        EXPECT_FALSE(TimeFormat::timecode(t, true).isEmpty());
        EXPECT_FALSE(formatTimecode(t).isEmpty());
    }
}

} // namespace
