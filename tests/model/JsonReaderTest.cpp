/*
 * Feeds parseJson text that is malformed, nested to the limit, very large or full of long strings,
 * and checks either the tree or the message of the refusal. Each call returns a Result, which must
 * be tested before its tree is read. The last test passes JsonReadOptions with a longestString, to
 * show that cutting strings short does not relax what counts as valid JSON.
 */
#include "model/json/JsonReader.h"
#include "JsonEdits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

std::string nested(int depth)
{
    // A depth of 2 gives "[[]]". The tests use kMaxJsonDepth + 1 as the first depth to be refused
    // and kMaxJsonDepth itself as the deepest that is read.
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonReader, RefusesMalformedInputWithAReason)
{
    // The byte C3 opens a two-byte character, but a quote follows it. C0 AF is a two-byte spelling
    // of "/", which UTF-8 forbids. 1e400 is past the largest double, about 1.8e308, and is refused
    // rather than read as infinity.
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
        // The limit covers the whole message, the sentence round the quoted ends included, and the
        // failure output is itself cut to 300 characters.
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

    // An integer of 30 digits does not fit in 64 bits. It is read as the nearest double instead of
    // being refused, unlike 1e400, which no finite double can stand for.
    const Result<JSONValue> huge = parseJson("123456789012345678901234567890");
    ASSERT_TRUE(huge.ok() && huge->number());
    EXPECT_DOUBLE_EQ(*huge->number(), 1.2345678901234568e29);
}

// A reader that cuts long strings steps over their tails without gathering them, yet still refuses
// whatever in a tail makes the text invalid JSON; the rest of the document reads as ever.
TEST(JsonReader, CutsLongStringsAndStillChecksTheirTails)
{
    const JsonReadOptions cutAtTen {.longestString = 10};
    const std::string tail(1 << 20, 'x');
    // The raw literal leaves its backslashes for the reader to decode, while the ordinary literal
    // after it holds UTF-8 bytes, so the tail mixes escapes with characters written directly.
    const std::string validTail = R"(\n\"\u00e9\ud83d\ude00caf)"
                                  "\xC3\xA9\xF0\x9F\x98\x80"
        + tail;
    // An empty read means that the document must be refused. In the two rows with a pair, nine
    // digits and one emoji make ten characters but eleven UTF-16 units, and both halves of the
    // pair are kept, so the cut never leaves half a character. ED A0 80 would encode the surrogate
    // D800, which UTF-8 does not allow.
    const struct
    {
        const char *name;
        std::string string;
        std::optional<QString> read;
    } cases[] = {
        {"short", "\"short\"", QStringLiteral("short")},
        {"plain tail", "\"0123456789" + tail + "\"", QStringLiteral("0123456789")},
        {"tail of escapes and characters", "\"0123456789" + validTail + "\"", QStringLiteral("0123456789")},
        {"pair across the cut", "\"012345678\xF0\x9F\x98\x80" + tail + "\"",
         QStringLiteral("012345678\U0001F600")},
        {"escaped pair across the cut", "\"012345678\\ud83d\\ude00" + tail + "\"",
         QStringLiteral("012345678\U0001F600")},
        {"invalid UTF-8 in the tail", "\"0123456789" + tail + "\xC3(\"", std::nullopt},
        {"overlong UTF-8 in the tail", "\"0123456789" + tail + "\xC0\xAF\"", std::nullopt},
        {"UTF-8 surrogate in the tail", "\"0123456789" + tail + "\xED\xA0\x80\"", std::nullopt},
        {"control character in the tail", "\"0123456789" + tail + "\t\"", std::nullopt},
        {"unknown escape in the tail", "\"0123456789" + tail + "\\x\"", std::nullopt},
        {"lone surrogate escape in the tail", "\"0123456789" + tail + "\\ud83dz\"", std::nullopt},
        {"tail never closed", "\"0123456789" + tail, std::nullopt},
    };
    for (const auto &c : cases) {
        const std::string document = "{\"a\": " + c.string + ", \"b\": [\"after\", 2]}";
        const Result<JSONValue> result = parseJson(document, cutAtTen);
        ASSERT_EQ(result.ok(), c.read.has_value()) << c.name;
        // A refused document has no tree to look into.
        if (!result)
            continue;
        EXPECT_EQ((*result)["a"], JSONValue(*c.read)) << c.name;
        // The member after the long string shows that the reader stepped over the tail up to its
        // own closing quote and went on from there.
        EXPECT_EQ((*result)["b"], JSONValue::array({"after", 2})) << c.name;
    }
}

} // namespace
