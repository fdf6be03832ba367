/*
 * Checks a JSON tree by itself: its compact and pretty text, the kinds that parsing gives, the
 * loose readings as boolean and number, and equality. The loose readings return an optional, and
 * an empty one means the value has no such reading, which is not the same as false or 0.
 * JsonEdits.h is included for its PrintTo, through which gtest shows a tree as its text when a
 * comparison fails.
 */
#include "model/json/JSONValue.h"
#include "JsonEdits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

TEST(JSONValue, TextIsCompactSortedAndLeavesSlashesAlone)
{
    EXPECT_EQ(JSONValue("a/b").text(), QStringLiteral("\"a/b\""));
    EXPECT_EQ(JSONValue::object({{"b", 1}, {"a", 2}}).text(), QStringLiteral("{\"a\":2,\"b\":1}"));
    EXPECT_EQ(JSONValue(2.0).text(), QStringLiteral("2"));
    EXPECT_EQ(JSONValue(2.5).text(), QStringLiteral("2.5"));
    EXPECT_EQ(JSONValue(-0.0).text(), QStringLiteral("0"));
    EXPECT_EQ(JSONValue().text(), QStringLiteral("null"));
    // A number that is not finite takes only its own place.
    EXPECT_EQ(JSONValue::array({1, nan}).text(), QStringLiteral("[1,null]"));
    EXPECT_EQ(JSONValue::object({{"a", -std::numeric_limits<double>::infinity()}, {"b", 2}}).pretty(),
              QStringLiteral("{\n  \"a\" : null,\n  \"b\" : 2\n}"));
    EXPECT_EQ(JSONValue::object({{"k", JSONValue::array({true})}}).pretty(),
              QStringLiteral("{\n  \"k\" : [\n    true\n  ]\n}"));
}

TEST(JSONValue, ParsedBooleansAndNumbersStayApart)
{
    const Result<JSONValue> parsed
        = JSONValue::parse(R"({"t": true, "one": 1, "s": "x", "n": null, "a": [1.5]})");
    ASSERT_TRUE(parsed.ok());
    const JSONValue &value = *parsed;
    EXPECT_EQ(value["t"].kind(), JSONValue::Kind::boolean);
    EXPECT_EQ(value["one"].kind(), JSONValue::Kind::number);
    EXPECT_EQ(value["n"].kind(), JSONValue::Kind::null);
    // A missing key reads as null just like "n" above, so the kind alone cannot tell an absent
    // member from one that is null.
    EXPECT_EQ(value["missing"].kind(), JSONValue::Kind::null);
    EXPECT_NE(value["t"], value["one"]);
    EXPECT_EQ(value.text(), QStringLiteral("{\"a\":[1.5],\"n\":null,\"one\":1,\"s\":\"x\",\"t\":true}"));
    EXPECT_EQ(*JSONValue::parse(value.text().toStdString()), value);
}

TEST(JSONValue, LenientBoolean)
{
    // A number is true unless it is zero, so 0.5 is true and -0.0 is false. Words match in any
    // letter case but are not trimmed: " yes" has no reading, although the number reading below
    // accepts " 2.5 ".
    const struct
    {
        JSONValue value;
        std::optional<bool> expected;
    } cases[] = {
        {true, true},
        {false, false},
        {1.0, true},
        {-0.0, false},
        {0.5, true},
        {"YES", true},
        {"On", true},
        {"1", true},
        {"true", true},
        {"no", false},
        {"OFF", false},
        {"0", false},
        {" yes", std::nullopt},
        {"maybe", std::nullopt},
        {JSONValue::array({}), std::nullopt},
        {JSONValue(), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.value.boolValue(), c.expected) << c.value.text().toStdString();
}

TEST(JSONValue, LenientNumber)
{
    // Blanks at the ends are ignored, but the rest must be a number as a whole: "12abc" and "1,5"
    // give nothing rather than 12 or 1. Hex digits count, so "0x10" is 16. A boolean is never
    // taken as 1 or 0.
    const struct
    {
        JSONValue value;
        std::optional<double> expected;
    } cases[] = {
        {2.5, 2.5},
        {" 2.5 ", 2.5},
        {"\t-3\t", -3.0},
        {"1e3", 1000.0},
        {"0x10", 16.0},
        {"12abc", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1,5", std::nullopt},
        {true, std::nullopt},
        {JSONValue(), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.value.doubleValue(), c.expected) << c.value.text().toStdString();
    EXPECT_TRUE(std::isinf(*JSONValue("inf").doubleValue()));
}

TEST(JSONValue, EqualityIsByValue)
{
    EXPECT_EQ(JSONValue(0.0), JSONValue(-0.0));
    EXPECT_NE(JSONValue(nan), JSONValue(nan));
    // One code point for the accented letter equals a plain "e" followed by a combining accent:
    // strings compare by canonical equivalence, not by their code units.
    EXPECT_EQ(JSONValue(QStringLiteral("caf\u00E9")), JSONValue(QStringLiteral("cafe\u0301")));
    EXPECT_NE(JSONValue::array({1, 2}), JSONValue::array({2, 1}));
    EXPECT_EQ(JSONValue::object({{"a", 1}, {"b", "x"}}), JSONValue::object({{"b", "x"}, {"a", 1.0}}));
    // A member that is null still counts as a member, although reading "b" gives null from both
    // objects.
    EXPECT_NE(JSONValue::object({{"a", 1}}), JSONValue::object({{"a", 1}, {"b", JSONValue()}}));
    EXPECT_EQ(JSONValue(), JSONValue(nullptr));
}

} // namespace
