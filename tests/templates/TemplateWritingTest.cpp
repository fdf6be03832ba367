// Writing templates: canonical keys only, sorted and pretty, slashes as they are, and what is
// written reads back equal.
#include "templates/Template.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// A failed write gives an empty string, so the caller's comparison fails too instead of reading
// data that is not there.
std::string written(const Template &plan)
{
    const Result<QByteArray> data = plan.data();
    EXPECT_TRUE(data.ok());
    return data.ok() ? data->toStdString() : std::string();
}

TEST(TemplateWriting, AnEmptyTemplateWritesItsThreeListsOnly)
{
    // The three lists are written even when empty, while an unset name, notes or source leaves no
    // key behind.
    EXPECT_EQ(written(Template {}), "{\n  \"audio\" : [],\n  \"texts\" : [],\n  \"video\" : []\n}");
}

TEST(TemplateWriting, WritesCanonicalKeysInPlaceOfTheAliases)
{
    // The video's end becomes duration 5 - 2 = 3 and its description becomes notes. The audio has
    // no start, so its end is its duration and no start is written, whereas the text gets start 0.
    // The position "bottom" is written as y 0.78, and the unknown "comment" is lost.
    const std::string handWritten = R"({
        "name": "Hand made", "comment": "ignored",
        "source": {"url": "https://example.com/a/b?c=d", "title": "Reel"},
        "video": [{"name": "Hook", "start": 2, "end": 5, "description": "Close"}],
        "audio": [{"name": "Bed", "end": 5}],
        "texts": [{"text": "Hi", "end": 1.5, "position": "bottom", "uppercase": true}]})";
    const auto read = Template::read(handWritten);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(written(*read), R"({
  "audio" : [
    {
      "duration" : 5,
      "name" : "Bed"
    }
  ],
  "name" : "Hand made",
  "source" : {
    "title" : "Reel",
    "url" : "https://example.com/a/b?c=d"
  },
  "texts" : [
    {
      "duration" : 1.5,
      "start" : 0,
      "text" : "Hi",
      "uppercase" : true,
      "y" : 0.78
    }
  ],
  "video" : [
    {
      "duration" : 3,
      "name" : "Hook",
      "notes" : "Close",
      "start" : 2
    }
  ]
})");
}

TEST(TemplateWriting, WhatIsWrittenReadsBackEqual)
{
    Template plan;
    plan.name = QStringLiteral("Ünïcode 🎬 שלום / \"quoted\"");
    plan.notes = QStringLiteral("Line one\nLine two\ttab");
    // The sum is not exactly 0.3 as a double, so it reads back equal only if enough digits are
    // written; the same goes for 1.0 / 3.0 below.
    plan.source = Template::Source {QStringLiteral("https://example.com/x/y"), std::nullopt, 0.1 + 0.2};
    // Notes that are present but empty must not come back as absent notes.
    plan.video = {{QStringLiteral("A"), std::nullopt, 1.0 / 3.0, QStringLiteral("")},
                  {QStringLiteral(""), -0.0, 1e-7, std::nullopt}};
    plan.audio = {{QStringLiteral("Bed"), 0.0, 3600, std::nullopt}};
    plan.texts = {
        {QStringLiteral("1 ·"), 3, 5, QStringLiteral("Classic"), 0, 1, 72.25, QStringLiteral("white"), false},
        {QStringLiteral("B"), 0, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt}};
    const Result<QByteArray> data = plan.data();
    ASSERT_TRUE(data.ok());
    const auto read = Template::read(data->toStdString());
    ASSERT_TRUE(read.ok()) << Template::describe(read.error()).toStdString();
    EXPECT_EQ(*read, plan);
}

// JSON has no way to write NaN or infinity, so data() has to fail rather than write something that
// cannot be read back.
TEST(TemplateWriting, ANumberThatIsNotFiniteFailsWithAMessage)
{
    const double infinity = std::numeric_limits<double>::infinity();
    Template plan;
    plan.texts = {{QStringLiteral("A"), 0, 1, std::nullopt, std::nullopt, std::nullopt,
                   std::numeric_limits<double>::quiet_NaN(), std::nullopt, std::nullopt}};
    EXPECT_FALSE(plan.data().ok());
    // Without the faulty text, the infinite start is the sole cause of the second failure.
    plan.texts.clear();
    plan.video = {{QStringLiteral("A"), infinity, 1, std::nullopt}};
    const Result<QByteArray> data = plan.data();
    ASSERT_FALSE(data.ok());
    EXPECT_FALSE(data.error().message.isEmpty());
}

} // namespace
