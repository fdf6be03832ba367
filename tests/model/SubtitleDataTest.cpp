/*
 * Checks caption data as it is decoded from JSON, looked up by id or time, merged, split and
 * duplicated. The bar() helper spaces its words evenly, so the expected times follow by simple
 * arithmetic. Edits name a bar by its id and change the data in place. Splitting and duplicating
 * give back the id of the new bar, or nothing when they refuse, and a refusal must leave the
 * number of bars as it was.
 */
#include "model/overlays/SubtitleData.h"

#include <gtest/gtest.h>

namespace {

// Gives each word an equal share of the bar: three words from 10 to 13 run 10 to 11, 11 to 12 and
// 12 to 13. Each call makes a new id, so two bars built alike still differ.
CaptionBar bar(double start, double end, QStringList words)
{
    CaptionBar b {QUuid::createUuid(), start, end, words.join(' '), {}};
    // With no words the step is never used; the check keeps the division from having a zero
    // divisor.
    const double step = words.isEmpty() ? 0 : (end - start) / words.size();
    for (qsizetype i = 0; i < words.size(); ++i)
        b.words.append({words[i], start + i * step, start + (i + 1) * step});
    return b;
}

TEST(SubtitleData, EmptyObjectReadsDefaultsAndWritesAllButStyleID)
{
    const Result<SubtitleData> data = decodeJson<SubtitleData>(JSONValue::Object());
    ASSERT_TRUE(data.ok());
    EXPECT_FALSE(data->styleID);
    EXPECT_EQ(data->style, CaptionStyle::presets().first());
    EXPECT_EQ(data->placement, (CaptionPlacement {CaptionPosition::bottom, 0.2}));
    EXPECT_TRUE(data->words.isEmpty() && data->bars.isEmpty());
    const JSONValue written = toJson(*data);
    // An unset style id is left out of the object altogether, while the other keys are written
    // even when they hold defaults.
    EXPECT_FALSE(written.members()->contains("styleID"));
    for (const char *key : {"style", "placement", "words", "bars"})
        EXPECT_TRUE(written.members()->contains(key)) << key;

    // Defaults stand in for missing keys, not for bad values: an unknown position name fails the
    // whole decoding.
    const JSONValue middle = JSONValue::object({{"position", "middle"}, {"verticalOffset", 0}});
    EXPECT_FALSE(decodeJson<SubtitleData>(JSONValue::object({{"placement", middle}})).ok());
    const JSONValue barWithIdOnly = JSONValue::object({{"id", "x"}});
    EXPECT_FALSE(
        decodeJson<SubtitleData>(JSONValue::object({{"bars", JSONValue::array({barWithIdOnly})}})).ok());
}

TEST(SubtitleData, EndAndBarAt)
{
    SubtitleData data;
    EXPECT_EQ(data.end(), 0);
    // The last two bars overlap, 3 to 9 and 5 to 7. The end is therefore the latest end, 9, and
    // not the end of the last bar, 7. Time 6 lies in both, and the earlier bar in the list wins. A
    // bar includes its start and excludes its end, so 3 finds the second bar and 9 finds none.
    data.bars = {bar(0, 3, {"a"}), bar(3, 9, {"b"}), bar(5, 7, {"c"})};
    EXPECT_EQ(data.end(), 9);
    EXPECT_EQ(data.barAt(3)->id, data.bars[1].id);
    EXPECT_EQ(data.barAt(2.999)->id, data.bars[0].id);
    EXPECT_EQ(data.barAt(6)->id, data.bars[1].id);
    EXPECT_EQ(data.barAt(9), nullptr);
    // Compares addresses: the lookup points at the bar inside the list, not at a copy.
    EXPECT_EQ(data.bar(data.bars[2].id), &data.bars[2]);
    EXPECT_EQ(data.bar(QUuid::createUuid()), nullptr);
}

TEST(SubtitleData, MergeWithNext)
{
    SubtitleData data;
    // The first bar has no text, and the joining space is added all the same, which gives " word".
    // The merged bar keeps the first id and takes the end of the second.
    data.bars = {bar(0, 1, {}), bar(1, 2, {"word"}), bar(2, 3, {"x"})};
    const QUuid first = data.bars[0].id;
    data.mergeWithNext(first);
    ASSERT_EQ(data.bars.size(), 2);
    EXPECT_EQ(data.bars[0].id, first);
    EXPECT_EQ(data.bars[0].text, QStringLiteral(" word"));
    EXPECT_EQ(data.bars[0].end, 2);
    EXPECT_EQ(data.bars[0].words.size(), 1);

    const SubtitleData before = data;
    // The last bar has no next one and the new id matches no bar; both calls must do nothing.
    data.mergeWithNext(data.bars.last().id);
    data.mergeWithNext(QUuid::createUuid());
    EXPECT_EQ(data, before);
}

TEST(SubtitleData, SplitHalvesTheWords)
{
    const struct
    {
        // Half the count is rounded down, so an odd word goes to the second bar: 5 words split
        // into 2 and 3.
        int words;
        int firstHalf;
    } cases[] = {{2, 1}, {3, 1}, {4, 2}, {5, 2}};
    for (const auto &c : cases) {
        SubtitleData data;
        QStringList words;
        for (int i = 0; i < c.words; ++i)
            words << QStringLiteral("w%1").arg(i);
        // One second a word from 10 on, so five words fill 10 to 15 and the cut falls at 12, where
        // the third word starts.
        data.bars = {bar(10, 10 + c.words, words)};
        const QUuid original = data.bars[0].id;
        const std::optional<QUuid> second = data.split(original);
        ASSERT_TRUE(second) << c.words;
        ASSERT_EQ(data.bars.size(), 2);
        // The first half does not keep the old id, so an id held from before the split no longer
        // finds it.
        EXPECT_NE(data.bars[0].id, original);
        EXPECT_EQ(data.bars[1].id, *second);
        EXPECT_EQ(data.bars[0].words.size(), c.firstHalf);
        EXPECT_EQ(data.bars[0].end, data.bars[1].words.first().start);
        EXPECT_EQ(data.bars[1].start, data.bars[0].end);
        EXPECT_EQ(data.bars[1].end, 10 + c.words);
        EXPECT_EQ(data.bars[0].text, words.mid(0, c.firstHalf).join(' '));
    }
    SubtitleData single;
    // A single word leaves nothing for one of the halves, so the split is refused.
    single.bars = {bar(0, 1, {"one"})};
    EXPECT_FALSE(single.split(single.bars[0].id));
    EXPECT_EQ(single.bars.size(), 1);
}

TEST(SubtitleData, DuplicateStopsAtTheNextBar)
{
    SubtitleData data;
    // The copy would run from 2 to 4, but the next bar starts at 3, so it is cut to one second.
    // Its words move with it: the first goes from 0 to 2.
    data.bars = {bar(0, 2, {"a", "b"}), bar(3, 4, {"c"})};
    const std::optional<QUuid> copy = data.duplicate(data.bars[0].id);
    ASSERT_TRUE(copy);
    ASSERT_EQ(data.bars.size(), 3);
    EXPECT_EQ(data.bars[1].id, *copy);
    EXPECT_EQ(data.bars[1].start, 2);
    EXPECT_EQ(data.bars[1].end, 3);
    EXPECT_EQ(data.bars[1].words[0].start, data.bars[0].words[0].start + 2);

    SubtitleData crowded;
    // Only 0.2 seconds are free before the next bar, too little for a copy.
    crowded.bars = {bar(0, 2, {"a"}), bar(2.2, 4, {"c"})};
    EXPECT_FALSE(crowded.duplicate(crowded.bars[0].id));
    EXPECT_EQ(crowded.bars.size(), 2);

    // No bar follows the last one, so its copy keeps the full length of 1.8 seconds.
    const std::optional<QUuid> last = crowded.duplicate(crowded.bars[1].id);
    ASSERT_TRUE(last);
    EXPECT_DOUBLE_EQ(crowded.bars[2].end - crowded.bars[2].start, 1.8);
    EXPECT_FALSE(crowded.duplicate(QUuid::createUuid()));
}

} // namespace
