#include "model/JsonReader.h"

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
        const Result<nlohmann::json> result = parseJson(c.text);
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_TRUE(result.error().message.contains(QLatin1String(c.reasonContains)))
            << c.name << ": " << result.error().message.toStdString();
    }
}

TEST(JsonReader, ReadsValidDocumentsWhole)
{
    const Result<nlohmann::json> deepest = parseJson(nested(kMaxJsonDepth));
    EXPECT_TRUE(deepest.ok());

    const Result<nlohmann::json> result = parseJson(R"({"b": [1, 2.5, "x\/y", true, null], "a": {"n": -3}} )");
    ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
    const nlohmann::json &tree = *result;
    EXPECT_EQ(tree["b"][1].get<double>(), 2.5);
    EXPECT_EQ(tree["b"][2].get<std::string>(), "x/y");
    EXPECT_TRUE(tree["b"][4].is_null());
    EXPECT_EQ(tree["a"]["n"].get<int>(), -3);

    const Result<nlohmann::json> huge = parseJson("123456789012345678901234567890");
    ASSERT_TRUE(huge.ok());
    EXPECT_DOUBLE_EQ(huge->get<double>(), 1.2345678901234568e29);
}

} // namespace
