/*
 * Compares the exact bytes that writeJson gives for a tree under several options, then reads
 * numbers back to show that nothing was lost. The result is an optional string: it is empty when
 * the tree holds a number that is not finite, unless the options ask for NonFinite::null. Number
 * texts are read back with nlohmann's parser directly, not through parseJson.
 */
#include "model/json/JsonWriter.h"
#include "model/json/JsonCodec.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace {

struct WriteCase
{
    const char *name;
    JSONValue tree;
    // Empty braces mean the defaults, which the rows show to be compact text with slashes left
    // alone.
    JsonWriteOptions options;
    const char *expected;
};

TEST(JsonWriter, WritesEachValueInItsShortestExactForm)
{
    // A float widened to double carries extra digits: 0.8f would come out as about
    // 0.800000011920929. float32JsonValue keeps the short form, "0.8". Whole numbers switch to an
    // exponent at 1e15. Keys sort by byte, so "C" comes before "a".
    const WriteCase cases[] = {
        {"whole double", 2.0, {}, "2"},
        {"fraction", 2.5, {}, "2.5"},
        {"tenth", 0.1, {}, "0.1"},
        {"negative zero", -0.0, {}, "0"},
        {"below 1e15 stays whole", 999999999999999.0, {}, "999999999999999"},
        {"1e15 and above use an exponent", 1e15, {}, "1e+15"},
        {"tiny", 1e-7, {}, "1e-07"},
        {"32-bit field", float32JsonValue(0.8f), {}, "0.8"},
        {"32-bit third", float32JsonValue(1.0f / 3.0f), {}, "0.33333334"},
        {"integer", 42, {}, "42"},
        {"slash kept", "a/b", {}, "\"a/b\""},
        {"slash escaped", "a/b", {.pretty = false, .escapeSlashes = true}, "\"a\\/b\""},
        {"controls", "q\"\\\n\t\x01", {}, "\"q\\\"\\\\\\n\\t\\u0001\""},
        {"non-ASCII as it is", "caf\xC3\xA9", {}, "\"caf\xC3\xA9\""},
        {"escapes after non-ASCII",
         "\xC3\xA9/\"\n\xF0\x9F\x98\x80",
         {.pretty = false, .escapeSlashes = true},
         "\"\xC3\xA9\\/\\\"\\n\xF0\x9F\x98\x80\""},
        {"sorted keys",
         JSONValue::object({{"b", 1}, {"a", true}, {"C", nullptr}}),
         {},
         "{\"C\":null,\"a\":true,\"b\":1}"},
        // U+E000 sorts after U+1F600 in UTF-16, whose surrogates start at D800, and before it in UTF-8.
        {"keys in UTF-8 byte order",
         JSONValue::object({{"\xF0\x9F\x98\x80", 1}, {"\xEE\x80\x80", 2}, {"z", 3}, {"a", 4}}),
         {},
         "{\"a\":4,\"z\":3,\"\xEE\x80\x80\":2,\"\xF0\x9F\x98\x80\":1}"},
        {"empty containers",
         JSONValue::object({{"a", JSONValue::array({})}, {"o", JSONValue::Object()}}),
         {.pretty = true},
         "{\n  \"a\" : [],\n  \"o\" : {}\n}"},
        {"pretty nesting",
         JSONValue::object({{"k", JSONValue::array({1, 2})}}),
         {.pretty = true},
         "{\n  \"k\" : [\n    1,\n    2\n  ]\n}"},
    };
    for (const WriteCase &c : cases) {
        const std::optional<std::string> text = writeJson(c.tree, c.options);
        ASSERT_TRUE(text) << c.name;
        EXPECT_EQ(*text, c.expected) << c.name;
    }
}

// A file refuses the whole tree; a view writes null in the number's place and keeps the rest.
TEST(JsonWriter, ANonFiniteNumberAnywhereIsRefusedOrWrittenAsNull)
{
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    const JsonWriteOptions view {.nonFinite = NonFinite::null};
    for (double number : bad) {
        EXPECT_FALSE(writeJson(number));
        const JSONValue deep = JSONValue::object({{"list", JSONValue::array({1, number})}});
        // The bad number sits three levels down, and its member sorts between "big" and "ok". A
        // view must therefore carry on after the null, and a strict write must give no text at
        // all, although it has already met good values. 1e306 is large but finite, so it is kept.
        const JSONValue tree = JSONValue::object({{"ok", 1}, {"deep", deep}, {"big", 1e306}});
        EXPECT_FALSE(writeJson(tree));
        EXPECT_FALSE(writeJson(tree, {.pretty = true, .escapeSlashes = true}));
        EXPECT_EQ(writeJson(number, view), "null");
        EXPECT_EQ(writeJson(tree, view), R"({"big":1e+306,"deep":{"list":[1,null]},"ok":1})");
        EXPECT_EQ(writeJson(deep, {.pretty = true, .nonFinite = NonFinite::null}),
                  "{\n  \"list\" : [\n    1,\n    null\n  ]\n}");
    }
}

TEST(JsonWriter, ShortestFormsReadBackToTheSameDouble)
{
    // The samples include the smallest positive double, 5e-324, the largest finite one, and 0.1 +
    // 0.2, which needs 17 digits.
    const double samples[] = {0.1 + 0.2, 1.0 / 3.0, 123456.789, 5e-324, 1.7976931348623157e308, -2.5e-8};
    for (double value : samples) {
        const std::string text = *writeJson(value);
        // The comparison is exact, so a text one digit too short would fail here.
        EXPECT_EQ(nlohmann::json::parse(text).get<double>(), value) << text;
    }
}

} // namespace
