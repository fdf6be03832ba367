// Colour texts: the three names, six or eight hex digits with an optional "#", and the printed
// form that reads back.
#include "model/text/ColorText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Names match in any letter case, and a hex pair stands for its byte over 255, so 80 gives 128 /
// 255.0. The last row shows that a tab or space before the digits and a no-break space after them
// are stepped over.
TEST(ColorText, ReadsNamesAndHexDigits)
{
    const struct
    {
        const char *text;
        RGBAColor color;
    } cases[] = {
        {"white", {1, 1, 1, 1}},
        {"BLACK", {0, 0, 0, 1}},
        {"Yellow", {1, 0.87, 0.1, 1}},
        {"#FF0080", {1, 0, 128 / 255.0, 1}},
        {"ff0080", {1, 0, 128 / 255.0, 1}},
        {"#ffffff80", {1, 1, 1, 128 / 255.0}},
        {" \t#00FF00\u00A0", {0, 1, 0, 1}},
    };
    for (const auto &row : cases) {
        const Result<RGBAColor> color = ColorText::read(QString::fromUtf8(row.text));
        ASSERT_TRUE(color.ok()) << row.text;
        EXPECT_EQ(*color, row.color) << row.text;
    }
}

TEST(ColorText, RefusesEverythingElseWithTheTextAsGiven)
{
    // Three, five and seven digits are refused, as is a second "#". Unlike the blanks allowed
    // round hex digits, a space before a name or a line break after the digits is not forgiven.
    // "+FFFFF" has six characters, but a sign is no digit.
    for (const char *text : {"red", "#FFF", "#FFFFF", "#FFFFFFF", "#GG0000", "rgb(255, 0, 0)", "##FF0000",
                             " white", "#FF0000\n", "+FFFFF", ""}) {
        const Result<RGBAColor> color = ColorText::read(QString::fromUtf8(text));
        ASSERT_FALSE(color.ok()) << text;
        EXPECT_EQ(color.error().message,
                  QStringLiteral("Colors are #RRGGBB or #RRGGBBAA, not %1.").arg(QString::fromUtf8(text)));
    }
}

TEST(ColorText, PrintsUpperCaseHexDroppingAnOpaqueAlpha)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        // A channel is scaled by 255 and rounded: 0.87 gives 221.85, so 222 or DE, and 0.5 gives
        // 127.5, so 80. Whether alpha is dropped depends on the rounded byte: 0.999 gives 254.745,
        // which becomes FF and is left out.
        RGBAColor color;
        const char *text;
    } cases[] = {
        {{1, 1, 1, 1}, "#FFFFFF"},
        {{1, 1, 1, 0.5}, "#FFFFFF80"},
        {{1, 0.87, 0.1, 1}, "#FFDE1A"},
        {{0, 0, 0, 0.999}, "#000000"},
        {{0, 0, 0, 0}, "#00000000"},
        // Outside the model's range: kept within a byte, never more than two digits.
        {{1.5, -0.2, nan, 2}, "#FF0000"},
    };
    for (const auto &row : cases)
        EXPECT_EQ(ColorText::hex(row.color).toStdString(), row.text);
}

TEST(ColorText, HexOfAReadColourGivesTheDigitsBackInUpperCase)
{
    for (const char *text : {"#12ab9f", "#12AB9F00", "#0a0b0c7f", "#FFFFFFFF"}) {
        const QString expected = QString::fromLatin1(text).toUpper();
        const QString printed = ColorText::hex(*ColorText::read(QString::fromLatin1(text)));
        // Only the last two digits are looked at here, so a six-digit sample must not end in FF,
        // or its blue would be cut from the expected text.
        EXPECT_EQ(printed, expected.endsWith(QLatin1String("FF")) ? expected.chopped(2) : expected) << text;
    }
}

} // namespace
