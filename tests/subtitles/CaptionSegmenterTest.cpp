// The segmenter on the worked example and the edge cases of grouping and timing, as one table.

#include "subtitles/CaptionSegmenter.h"

#include <gtest/gtest.h>

namespace {

// Feeds lists of timed words to CaptionSegmenter::bars and compares the bars with a table. Each
// Case carries the words, the settings and the expected bars, and the parameterised test runs once
// per row. A separate test segments the worked example twice to show that the result depends on
// the input alone, apart from the ids, which are new each time.
struct Expected
{
    QString text;
    double start;
    double end;
};

struct Case
{
    const char *name;
    QList<CaptionWord> words;
    // With 0 each word gets a bar of its own.
    int maxWords = 4;
    // In seconds, from the first word's start to the last word's end; a span of exactly this
    // length still fits.
    double maxDuration = 3.0;
    // A silence has to be longer than this to close a bar; an equal one does not.
    double pauseThreshold = 0.7;
    // Where bars are cut, if set. A bar starting past it still keeps 0.1 s.
    std::optional<double> limit;
    QList<Expected> bars;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Failures then show the row's name instead of its raw bytes.
void PrintTo(const Case &row, std::ostream *out)
{
    *out << row.name;
}

// In the worked example the full stop closes the first bar at 0.90. Four words fill the second,
// whose end moves from 2.50 to 2.55 to meet the next bar. The third would end at 3.10 or later,
// but the limit cuts it at 3.00. Elsewhere a short bar is stretched to 0.8 s, unless the next bar
// or the limit comes first.
const Case cases[] = {
    {"worked example",
     {{"Hello", 0.00, 0.40},
      {"there.", 0.45, 0.90},
      {"This", 1.60, 1.80},
      {"is", 1.85, 1.95},
      {"a", 2.00, 2.05},
      {"test", 2.10, 2.50},
      {"of", 2.55, 2.65},
      {"bars", 2.70, 3.10}},
     4,
     3.0,
     0.7,
     3.0,
     {{"Hello there.", 0.00, 0.90}, {"This is a test", 1.60, 2.55}, {"of bars", 2.55, 3.00}}},
    {"no words", {}, 4, 3.0, 0.7, std::nullopt, {}},
    {"one word lengthened", {{"one", 1.0, 1.2}}, 4, 3.0, 0.7, std::nullopt, {{"one", 1.0, 1.8}}},
    {"one word cut at the limit", {{"one", 1.0, 1.2}}, 4, 3.0, 0.7, 1.5, {{"one", 1.0, 1.5}}},
    {"one word past the limit keeps 0.1 s", {{"one", 1.0, 1.2}}, 4, 3.0, 0.7, 0.5, {{"one", 1.0, 1.1}}},
    {"a gap equal to the threshold keeps words together",
     {{"a", 0.0, 0.5}, {"b", 1.0, 1.5}},
     4,
     3.0,
     0.5,
     std::nullopt,
     {{"a b", 0.0, 1.5}}},
    {"a span equal to the longest bar keeps words together",
     {{"a", 0.0, 1.0}, {"b", 1.5, 3.0}, {"c", 3.0, 3.5}},
     4,
     3.0,
     0.5,
     std::nullopt,
     {{"a b", 0.0, 3.0}, {"c", 3.0, 3.8}}},
    {"no word limit gives one word per bar, cut by the next bar",
     {{"one", 0.0, 0.2}, {"two", 0.3, 0.5}, {"three", 0.6, 0.8}},
     0,
     3.0,
     0.7,
     std::nullopt,
     {{"one", 0.0, 0.3}, {"two", 0.3, 0.6}, {"three", 0.6, 1.4}}},
    {"only . ! ? end a sentence",
     {{"Wait?!", 0.0, 0.3}, {"No…", 0.4, 0.6}, {"yes", 0.7, 0.9}},
     4,
     3.0,
     0.7,
     std::nullopt,
     {{"Wait?!", 0.0, 0.4}, {"No… yes", 0.4, 1.2}}},
    {"a closing quote after the stop does not end a sentence",
     {{"\"Go.\"", 0.0, 0.3}, {"now", 0.35, 0.6}},
     4,
     3.0,
     0.7,
     std::nullopt,
     {{"\"Go.\" now", 0.0, 0.8}}},
    {"a gap of a second stays",
     {{"a", 0.0, 1.0}, {"b", 2.0, 2.2}},
     4,
     3.0,
     0.7,
     std::nullopt,
     {{"a", 0.0, 1.0}, {"b", 2.0, 2.8}}},
    {"an empty word still adds a space",
     {{"a", 0.0, 0.1}, {"", 0.1, 0.2}, {"b", 0.2, 0.3}},
     4,
     3.0,
     0.7,
     std::nullopt,
     {{"a  b", 0.0, 0.8}}},
    {"a pause longer than the threshold closes the bar",
     {{"a", 0.0, 0.2}, {"b", 1.0, 1.2}},
     4,
     3.0,
     0.7,
     std::nullopt,
     {{"a", 0.0, 0.8}, {"b", 1.0, 1.8}}},
    {"words out of order are taken as they come",
     {{"late", 2.0, 2.5}, {"early", 0.0, 0.4}},
     4,
     3.0,
     0.7,
     std::nullopt,
     {{"late early", 2.0, 2.8}}},
};

struct SegmenterCase : testing::TestWithParam<Case>
{
};

TEST_P(SegmenterCase, barsHaveTheExpectedTextsAndTimes)
{
    const Case &c = GetParam();
    const QList<CaptionBar> bars
        = CaptionSegmenter::bars(c.words, c.maxWords, c.maxDuration, c.pauseThreshold, c.limit);
    ASSERT_EQ(bars.size(), c.bars.size());
    qsizetype wordCount = 0;
    for (qsizetype i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bars[i].text, c.bars[i].text);
        EXPECT_DOUBLE_EQ(bars[i].start, c.bars[i].start);
        // Ends may come from a sum such as 0.6 + 0.8, hence a tolerance.
        EXPECT_NEAR(bars[i].end, c.bars[i].end, 1e-9);
        EXPECT_FALSE(bars[i].id.isNull());
        wordCount += bars[i].words.size();
    }
    EXPECT_EQ(wordCount, c.words.size()) << "every word lands in exactly one bar";
}

INSTANTIATE_TEST_SUITE_P(Segmenter, SegmenterCase, testing::ValuesIn(cases));

TEST(Segmenter, twoRunsGiveTheSameBarsWithNewIds)
{
    // Relies on the worked example staying the first row; the settings below repeat that row's.
    const QList<CaptionWord> words = cases[0].words;
    const QList<CaptionBar> first = CaptionSegmenter::bars(words, 4, 3.0, 0.7, 3.0);
    const QList<CaptionBar> second = CaptionSegmenter::bars(words, 4, 3.0, 0.7, 3.0);
    ASSERT_EQ(first.size(), second.size());
    for (qsizetype i = 0; i < first.size(); ++i) {
        EXPECT_NE(first[i].id, second[i].id);
        EXPECT_EQ(first[i].text, second[i].text);
        EXPECT_EQ(first[i].end, second[i].end);
        EXPECT_EQ(first[i].words, second[i].words);
    }
}

} // namespace
