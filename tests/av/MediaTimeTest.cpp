/*
 * Checks MediaTime, a whole number of ticks over a timescale: rounding from seconds, exact
 * comparison, conversion to other timescales and stream time bases, and arithmetic. FFmpeg's
 * av_rescale_q_rnd serves as the reference for the stream conversions. Equality compares the times
 * themselves, so tests that care about the representation read value() or timescale() as well.
 */
#include "platform/av/time/MediaTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

extern "C" {
#include <libavutil/mathematics.h>
}

using av::MediaTime;

TEST(MediaTime, secondsRoundToTheNearestTickWithHalvesAwayFromZero)
{
    struct Row
    {
        double seconds;
        int timescale;
        qint64 value;
    };
    const Row rows[] = {
        {1.0, 600, 600},
        {0.0008, 600, 0}, // 0.48 ticks
        {0.00084, 600, 1}, // 0.504 ticks
        {1.0 / 1200, 600, 1}, // exactly half a tick goes up
        {-1.0 / 1200, 600, -1}, // and away from zero below it
        {59.9999, 600, 36000},
        {0.5, 2, 1},
        {1.25, 2, 3},
        {std::numeric_limits<double>::quiet_NaN(), 600, 0},
        {std::numeric_limits<double>::infinity(), 600, 0},
    };
    for (const Row &row : rows) {
        const MediaTime time = MediaTime::fromSeconds(row.seconds, row.timescale);
        EXPECT_EQ(time.value(), row.value) << row.seconds;
        // The requested timescale is kept even where NaN or infinity gave a value of 0.
        EXPECT_EQ(time.timescale(), row.timescale);
    }
}

TEST(MediaTime, compositionTimesRaiseNegativeSecondsToZero)
{
    EXPECT_EQ(MediaTime::compositionTime(-3.2), MediaTime(0, 600));
    EXPECT_EQ(MediaTime::compositionTime(2.5), MediaTime(1500, 600));
    // Negative infinity also ends at zero, equal to a default MediaTime.
    EXPECT_EQ(MediaTime::compositionTime(-std::numeric_limits<double>::infinity()), MediaTime());
}

TEST(MediaTime, comparesExactlyAcrossTimescales)
{
    EXPECT_EQ(MediaTime(1, 2), MediaTime(300, 600));
    EXPECT_LT(MediaTime(299, 600), MediaTime(1, 2));
    // Cross-multiplied, 1001 x 30 = 30030 against 1 x 30000: a gap of about 33 microseconds still
    // counts.
    EXPECT_GT(MediaTime(1001, 30000), MediaTime(1, 30));
    // Values far beyond 64-bit products still compare correctly.
    EXPECT_LT(MediaTime(std::numeric_limits<qint64>::max() - 1, 1000000000),
              MediaTime(std::numeric_limits<qint64>::max(), 1000000000));
}

TEST(MediaTime, convertsBetweenTimescalesAndStreamTimeBases)
{
    EXPECT_EQ(MediaTime(1001, 30000).converted(600).value(), 20); // 20.02 ticks
    EXPECT_EQ(MediaTime(60, 1).ticks(AVRational {1, 90000}), 5400000);
    EXPECT_EQ(MediaTime::fromTimeBase(45000, AVRational {1, 90000}), MediaTime(1, 2));
    // A base that is not 1/n is held in microseconds.
    EXPECT_EQ(MediaTime::fromTimeBase(3, AVRational {1001, 30000}).value(), 100100);
}

// Times need no FFmpeg library, so the media layer rounds stream times itself; it must agree with
// FFmpeg's own rescaling, halves away from zero, "no time" passing through.
TEST(MediaTime, convertsToStreamTimeBasesAsFFmpegRescales)
{
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    const qint64 values[]
        = {0, 1, -1, 2, -2, 3, -3, 299, -301, 1001, 45000, -45001, lowest, highest, highest / 2};
    // Each pair is a source timescale and a target base. From 2 to 1/3 gives true halves: 1
    // becomes 1.5 and rounds to 2, -1 becomes -1.5 and rounds to -2. From 600 to 1/90000
    // multiplies by 150, so highest / 2 no longer fits in 64 bits and both sides must agree there
    // too.
    const std::pair<int, AVRational> conversions[]
        = {{600, AVRational {1, 90000}}, {90000, AVRational {1, 600}},      {3, AVRational {1, 2}},
           {2, AVRational {1, 3}},       {30000, AVRational {1001, 30000}}, {1000000, AVRational {1, 44100}}};
    // PASS_MINMAX returns the lowest and highest 64-bit values unchanged; FFmpeg's "no time" is
    // the lowest.
    const auto rounding = AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX);
    for (const auto &[timescale, base] : conversions) {
        for (const qint64 value : values) {
            SCOPED_TRACE(testing::Message()
                         << value << "/" << timescale << " in " << base.num << "/" << base.den);
            EXPECT_EQ(MediaTime(value, timescale).ticks(base),
                      av_rescale_q_rnd(value, AVRational {1, timescale}, base, rounding));
        }
    }
    // 3 ticks come to exactly 100100 microseconds, while 7 come to 233566.67 and must round to
    // 233567.
    for (const qint64 value : {qint64(3), qint64(-3), qint64(7), qint64(-7), qint64(1) << 40})
        EXPECT_EQ(MediaTime::fromTimeBase(value, AVRational {1001, 30000}).value(),
                  av_rescale_q_rnd(value, AVRational {1001, 30000}, AVRational {1, 1000000}, rounding));
}

TEST(MediaTime, addsAndSubtractsInACommonTimescale)
{
    EXPECT_EQ(MediaTime(1, 2) + MediaTime(1, 3), MediaTime(5, 6));
    // Equality alone would also accept 10/12; this pins the common timescale to 6.
    EXPECT_EQ((MediaTime(1, 2) + MediaTime(1, 3)).timescale(), 6);
    // 60 s less half a second is 59.5 s, or 119 halves.
    EXPECT_EQ(MediaTime(60, 1) - MediaTime(300, 600), MediaTime(119, 2));
}
