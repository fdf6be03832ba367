// The number fields' text rules, the panes' percentages and the sliders' snap bands, as tables.
#include "inspectors/FieldNumber.h"
#include "inspectors/Percent.h"
#include "inspectors/SliderMaps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FieldNumber, parsesWholeDecimalNumbersAndRefusesEverythingElse)
{
    // Spaces, tabs and percent signs are dropped from both ends, in any mix, and the rest must be
    // one complete decimal number. A leading line break is not dropped, so "\n5" is refused, and
    // so are a comma, hexadecimal and words for special values. "1e999" is well formed but too
    // large for a double. An empty pair of braces means no number.
    const struct
    {
        const char *text;
        std::optional<double> number;
    } rows[] = {
        {"50%", 50},       {" 7 % ", 7},  {"\t-12.5\t", -12.5}, {"1e2", 100}, {"+3", 3},     {".5", 0.5},
        {"5.", 5},         {"%%4%", 4},   {"-0", -0.0},         {"1,5", {}},  {"1 000", {}}, {"12px", {}},
        {"", {}},          {"   ", {}},   {"word", {}},         {"nan", {}},  {"NaN", {}},   {"inf", {}},
        {"-infinity", {}}, {"0x1p3", {}}, {"1e999", {}},        {"+-1", {}},  {"--1", {}},   {"1e", {}},
        {"\n5", {}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(parseFieldNumber(QString::fromUtf8(row.text)), row.number) << row.text;
    // Four hundred digits are beyond a double before the point, and a fine fraction after it.
    EXPECT_EQ(parseFieldNumber(QString(400, QLatin1Char('9'))), std::nullopt);
    // The digits 0.555… add up to 5/9, so a long fraction is rounded to the nearest double and not
    // refused for its length.
    const std::optional<double> fraction
        = parseFieldNumber(QStringLiteral("0.") + QString(400, QLatin1Char('5')));
    ASSERT_TRUE(fraction);
    EXPECT_NEAR(*fraction, 5.0 / 9, 1e-15);
}

TEST(FieldNumber, showsOneDecimalInTheCLocale)
{
    // Large numbers get neither an exponent nor group separators, and a negative zero keeps its
    // sign.
    const struct
    {
        double value;
        const char *text;
    } rows[] = {{100, "100.0"}, {-12.5, "-12.5"}, {12.345, "12.3"},
                {0, "0.0"},     {-0.0, "-0.0"},   {1e6, "1000000.0"}};
    for (const auto &row : rows)
        EXPECT_EQ(formatFieldNumber(row.value), QString::fromLatin1(row.text)) << row.value;
}

TEST(FieldNumber, commitsOnlyAChangedTextWithADifferentNumber)
{
    // Two things must hold: the text differs from the one shown, and its number differs from the
    // value. "-0" is a new text over "0.0", but it equals 0, so nothing is committed. "9" over
    // "4.0" commits nothing either when the value has become 9 meanwhile.
    const struct
    {
        const char *text;
        const char *shown;
        double value;
        std::optional<double> commit;
    } rows[] = {
        // Tabbing through a field that shows a rounded value commits nothing.
        {"12.3", "12.3", 12.345, {}}, {"12.4", "12.3", 12.345, 12.4},
        {"-0", "0.0", 0, {}},         {"0", "0.0", 0, {}},
        {"50%", "0.0", 0, 50},        {"word", "0.0", 3, {}},
        {"4", "9.0", 9, 4},           {"9", "4.0", 9, {}},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(fieldCommit(QString::fromLatin1(row.text), QString::fromLatin1(row.shown), row.value),
                  row.commit)
            << row.text;
    }
}

TEST(Percent, roundsHalvesAwayFromZeroAndVolumesInSinglePrecision)
{
    // 0.125 is exact in binary, so 12.5 is a true half and shows the rounding direction: 13, and
    // -13 below zero.
    EXPECT_EQ(percentText(0.125), QStringLiteral("13%"));
    EXPECT_EQ(percentText(-0.125), QStringLiteral("-13%"));
    EXPECT_EQ(percentText(3.1604938), QStringLiteral("316%"));
    EXPECT_EQ(percentText(0.29f), QStringLiteral("29%"));
    EXPECT_EQ(percentText(0.125f), QStringLiteral("13%"));
    EXPECT_EQ(percentText(0.004f), QStringLiteral("0%"));
    EXPECT_EQ(percentText(1.5f), QStringLiteral("150%"));
}

TEST(SliderMaps, snapInsideTheirBandsOnly)
{
    // The slider holds the base-two logarithm of the scale, but the band is measured on the scale:
    // less than 0.04 either side of 1. That makes it lopsided in positions: -0.0588 is a scale of
    // 0.96006 and snaps, -0.059 is 0.95993 and does not.
    const struct
    {
        double position;
        double scale;
    } scales[] = {{0.05, 1},
                  {0, 1},
                  {-0.0588, 1},
                  {-0.059, std::exp2(-0.059)},
                  {0.06, std::exp2(0.06)},
                  {-0.06, std::exp2(-0.06)},
                  {std::log2(0.9599), 0.9599},
                  {std::log2(0.9601), 1},
                  {std::log2(1.0401), 1.0401},
                  {std::log2(1.0399), 1},
                  {ScaleSlider::lower, 0.05},
                  {ScaleSlider::upper, 8}};
    for (const auto &row : scales)
        EXPECT_NEAR(ScaleSlider::fromSlider(row.position), row.scale, 1e-12) << row.position;
    // The table allows a tiny error; a snapped scale must be exactly 1.
    EXPECT_EQ(ScaleSlider::fromSlider(0.05), 1.0);
    EXPECT_EQ(percentText(ScaleSlider::fromSlider(0.06)), QStringLiteral("104%"));
    EXPECT_EQ(percentText(ScaleSlider::fromSlider(-0.06)), QStringLiteral("96%"));

    // Volume positions are the volumes themselves. 0.96 and 1.04 still snap, and positions outside
    // the band pass through unchanged.
    const struct
    {
        double position;
        double volume;
    } volumes[] = {{1.04, 1}, {0.96, 1}, {1.05, 1.05}, {0.95, 0.95}, {0, 0}, {1.5, 1.5}};
    for (const auto &row : volumes)
        EXPECT_EQ(VolumeSlider::fromSlider(row.position), row.volume) << row.position;
}

} // namespace
