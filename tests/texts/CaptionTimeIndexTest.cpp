// The caption time index against the plain rule: the first bar in list order with
// start <= t < end, for sorted, unsorted, overlapping, empty and ill-timed bars.

#include "texts/CaptionTimeIndex.h"
#include "texts/CaptionLookup.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Two ways of finding the caption bar at a time are held against the plain scan in scanned().
// CaptionTimeIndex is built from a list and answers with a position in that list, or -1;
// hand-picked lists pin the edge cases and random ones look for disagreement with the scan.
// CaptionLookup is handed the bars with each question, between beginPass and endPass, and has to
// notice when they have changed since the last one.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

QList<CaptionBar> barsAt(std::initializer_list<std::pair<double, double>> times)
{
    QList<CaptionBar> bars;
    // The text is the bar's position, taken before it is appended, so the first bar reads "0".
    for (const auto &[start, end] : times)
        bars << CaptionBar {QUuid::createUuid(), start, end, QString::number(bars.size()), {}};
    return bars;
}

// The reference answer: walking in list order makes the earliest listed bar win when several show.
qsizetype scanned(const QList<CaptionBar> &bars, double time)
{
    for (qsizetype i = 0; i < bars.size(); ++i) {
        if (bars[i].shows(time))
            return i;
    }
    return -1;
}

TEST(CaptionTimeIndex, answersAsTheFirstBarInListOrder)
{
    // Each expected pair is a time and the position of the bar found there, or -1 for none. In the
    // overlapping list, 1.5 falls within bars 1 and 2, so the answer is 1; at 2 bar 0 has begun
    // and takes over.
    const struct
    {
        const char *what;
        QList<CaptionBar> bars;
        QList<std::pair<double, qsizetype>> expected;
    } cases[] = {
        {"sorted, touching",
         barsAt({{0, 1}, {1, 2}, {3, 4}}),
         {{-1, -1}, {0, 0}, {0.999, 0}, {1, 1}, {2, -1}, {2.5, -1}, {3.5, 2}, {4, -1}}},
        {"overlapping: the earlier bar in the list wins",
         barsAt({{2, 6}, {0, 4}, {1, 3}}),
         {{0.5, 1}, {1.5, 1}, {2, 0}, {5, 0}, {6, -1}}},
        {"a later, shorter bar inside an earlier one", barsAt({{0, 10}, {2, 3}}), {{2.5, 0}, {9.9, 0}}},
        {"an earlier, shorter bar inside a later one", barsAt({{2, 3}, {0, 10}}), {{1, 1}, {2.5, 0}, {3, 1}}},
        {"empty and reversed bars never show", barsAt({{1, 1}, {3, 2}, {0, 5}}), {{1, 2}, {2.5, 2}}},
        {"bars with times that are not numbers",
         barsAt({{kNaN, 5}, {0, kNaN}, {1, 2}}),
         {{0.5, -1}, {1.5, 2}}},
        {"endless bars", barsAt({{-kInf, 1}, {4, kInf}}), {{-1e300, 0}, {0.5, 0}, {2, -1}, {1e300, 1}}},
        {"duplicates", barsAt({{1, 2}, {1, 2}}), {{1.5, 0}}},
        {"no bars", {}, {{0, -1}}},
    };
    for (const auto &c : cases) {
        const CaptionTimeIndex index(c.bars);
        for (const auto &[time, first] : c.expected)
            EXPECT_EQ(index.firstAt(time), first) << c.what << " at " << time;
        // A time that is not a number lies in no bar, not even an endless one.
        EXPECT_EQ(index.firstAt(kNaN), -1) << c.what;
    }
}

// Random lists, each bar with a small chance of overlapping, being empty or out of order, asked at
// random times and at every start and end.
TEST(CaptionTimeIndex, agreesWithTheScanOnRandomBars)
{
    // The constant seed gives the same lists on each run, so a failing round can be repeated.
    QRandomGenerator random(20261212);
    for (int round = 0; round < 300; ++round) {
        QList<CaptionBar> bars;
        const int count = random.bounded(1, 40);
        double time = 0;
        for (int i = 0; i < count; ++i) {
            // Half of the steps go forward by less than 1 and the others back by up to 3, which
            // leaves the starts out of order and the bars overlapping.
            time += random.bounded(2) ? random.bounded(1.0) : -random.bounded(3.0);
            // About a quarter of the bars are empty. Rounding to tenths makes it likely that edges
            // of different bars meet.
            const double length = random.bounded(4) == 0 ? 0 : std::round(random.bounded(3.0) * 10) / 10;
            const double start = std::round(time * 10) / 10;
            bars << CaptionBar {QUuid::createUuid(), start, start + length, {}, {}};
        }
        const CaptionTimeIndex index(bars);
        QList<double> times;
        // The end itself must no longer show the bar, while the nearest number below it still
        // must, unless the bar is empty.
        for (const CaptionBar &bar : bars)
            times << bar.start << bar.end << std::nextafter(bar.end, -kInf) << bar.start - 0.05;
        for (int i = 0; i < 50; ++i)
            times << random.bounded(20.0) - 5;
        for (const double t : times)
            ASSERT_EQ(index.firstAt(t), scanned(bars, t)) << "round " << round << " at " << t;
    }
}

TEST(CaptionLookup, followsEveryChangeOfTheBarsWhetherIndexedOrNot)
{
    CaptionLookup lookup;
    const QUuid track = QUuid::createUuid();
    QList<CaptionBar> bars = barsAt({{0, 1}, {1, 2}});
    const auto textAt = [&](double time) {
        lookup.beginPass();
        const CaptionBar *bar = lookup.barAt(track, bars, time);
        lookup.endPass();
        return bar ? bar->text : QStringLiteral("none");
    };

    EXPECT_EQ(textAt(0.5), "0") << "first question: a scan";
    EXPECT_EQ(textAt(1.5), "1") << "second question: the index";
    bars[1].text = "edited";
    EXPECT_EQ(textAt(1.5), "edited");
    EXPECT_EQ(textAt(1.5), "edited");
    // Bar 0 now reaches past 1.5 and overlaps the edited bar; being first in the list, it wins.
    bars[0].end = 1.6;
    EXPECT_EQ(textAt(1.5), "0") << "an edit of the times in place";
    EXPECT_EQ(textAt(1.5), "0");
    // The remaining bar moves from position 1 to 0, so a position remembered from before would be
    // wrong.
    bars.removeFirst();
    EXPECT_EQ(textAt(1.5), "edited");
    EXPECT_EQ(textAt(0.5), "none");
    bars.clear();
    EXPECT_EQ(textAt(1.5), "none");
}

} // namespace
