/*
 * Checks how ratio words, raw frame sizes and stored raw values turn into an AspectPreset. Word
 * lookup and raw-value lookup answer with an empty optional for input they don't know, while the
 * shape lookup gives a preset even for sizes that make no sense.
 */
#include "model/project/AspectPreset.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(AspectPreset, NamedAcceptsTheRatioWords)
{
    // Case is ignored and spaces or a tab around the word are dropped, but a trailing newline or a
    // space inside the word makes it unknown.
    const struct
    {
        const char *word;
        std::optional<AspectPreset> expected;
    } cases[] = {
        {" Reel ", AspectPreset::portrait},
        {"\t9:16", AspectPreset::portrait},
        {"9X16", AspectPreset::portrait},
        {"YouTube", AspectPreset::landscape},
        {"wide", AspectPreset::landscape},
        {"1X1", AspectPreset::square},
        {"FOURFIVE", AspectPreset::fourFive},
        {"fourFive", AspectPreset::fourFive},
        {"4x5", AspectPreset::fourFive},
        {"4:3", std::nullopt},
        {"", std::nullopt},
        {"portrait\n", std::nullopt},
        {"four five", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Aspect::named(QString::fromUtf8(c.word)), c.expected) << c.word;
}

TEST(AspectPreset, ClosestShape)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 1400x1000 is a ratio of 1.4, which lies 0.378 from 16:9 and 0.4 from square, so it goes to
    // landscape. A zero, negative or NaN width gives portrait.
    const struct
    {
        double width, height;
        AspectPreset expected;
    } cases[] = {
        {1920, 1080, AspectPreset::landscape}, {1080, 1920, AspectPreset::portrait},
        {1000, 1000, AspectPreset::square},    {1080, 1350, AspectPreset::fourFive},
        {1200, 1000, AspectPreset::square},    {1080, 1440, AspectPreset::fourFive},
        {0, 100, AspectPreset::portrait},      {-5, 10, AspectPreset::portrait},
        {nan, 10, AspectPreset::portrait},     {1400, 1000, AspectPreset::landscape},
        {600, 1000, AspectPreset::portrait},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Aspect::closest(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST(AspectPreset, RawValuesAreCaseSensitive)
{
    EXPECT_EQ(fromRawValue<AspectPreset>(QStringLiteral("fourFive")), AspectPreset::fourFive);
    // Unlike the word lookup, this one takes the exact spelling only.
    EXPECT_EQ(fromRawValue<AspectPreset>(QStringLiteral("Portrait")), std::nullopt);
    EXPECT_EQ(rawValue(AspectPreset::landscape), QStringLiteral("landscape"));
}

} // namespace
