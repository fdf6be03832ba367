#include "model/json/JsonReader.h"
#include "JsonEdits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string nested(int depth)
{
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonReader, RefusesMalformedInputWithAReason)
{
    const struct
    {
        const char *name;
        std::string text;
        const char *reasonContains;
    } cases[] = {
        {"empty", "", "not valid JSON"},
        {"truncated", "{\"a\": [1, 2", "not valid JSON"},
        {"trailing garbage", "{} x", "not valid JSON"},
        {"invalid UTF-8", "\"caf\xC3\"", "not valid JSON"},
        {"overlong UTF-8", "\"\xC0\xAF\"", "not valid JSON"},
        {"number too large for a double", "[1e400]", "not valid JSON"},
        {"duplicate key", "{\"a\": 1, \"b\": 2, \"a\": 3}", "appears twice"},
        {"duplicate key deep inside", "[{\"x\": {\"k\": 1, \"k\": 1}}]", "appears twice"},
        {"nesting too deep", nested(kMaxJsonDepth + 1), "nested more than"},
        {"comments", "{/* no */}", "not valid JSON"},
    };
    for (const auto &c : cases) {
        const Result<JSONValue> result = parseJson(c.text);
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_TRUE(result.error().message.contains(QLatin1String(c.reasonContains)))
            << c.name << ": " << result.error().message.toStdString();
    }
}

// The refusal is a sentence a person reads in an alert: a broken token of a megabyte (a string or a
// number that never ends, a key given twice) is quoted by its ends, never whole.
TEST(JsonReader, QuotesOnlyTheEndsOfAHugeBrokenToken)
{
    const std::string megabyte(1 << 20, '7');
    for (const std::string &text :
         {"{\"name\": \"" + megabyte, "[" + megabyte + "x]", "\"" + megabyte + "\x01\"",
          "{\"" + megabyte + "\": 1, \"" + megabyte + "\": 2}"}) {
        const Result<JSONValue> result = parseJson(text);
        ASSERT_FALSE(result.ok());
        EXPECT_LT(result.error().message.size(), 300) << result.error().message.left(300).toStdString();
    }
}

TEST(JsonReader, ReadsValidDocumentsWhole)
{
    const Result<JSONValue> deepest = parseJson(nested(kMaxJsonDepth));
    EXPECT_TRUE(deepest.ok());

    const Result<JSONValue> result = parseJson(R"({"b": [1, 2.5, "x\/y", true, null], "a": {"n": -3}} )");
    ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
    const JSONValue &tree = *result;
    ASSERT_TRUE(tree["b"].elements());
    const JSONValue::Array &b = *tree["b"].elements();
    ASSERT_EQ(b.size(), 5);
    EXPECT_EQ(b[1], JSONValue(2.5));
    EXPECT_EQ(b[2], JSONValue("x/y"));
    EXPECT_TRUE(b[4].isNull());
    EXPECT_EQ(tree["a"]["n"], JSONValue(-3));

    const Result<JSONValue> huge = parseJson("123456789012345678901234567890");
    ASSERT_TRUE(huge.ok() && huge->number());
    EXPECT_DOUBLE_EQ(*huge->number(), 1.2345678901234568e29);
}

} // namespace
