// Reading templates: hand-written aliases and defaults, and the one line a broken file is described
// with, of its kind and at its place.
#include "templates/Template.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = TemplateReadError::Kind;

// Uses EXPECT because GoogleTest's ASSERT macros return without a value and so cannot stand in a
// function that returns one. After a failure the caller gets an empty template, which is why the
// tests check a list's size before they take an item from it.
Template readOrFail(const std::string &json)
{
    const auto read = Template::read(json);
    EXPECT_TRUE(read.ok()) << json << ": "
                           << (read.ok() ? "" : Template::describe(read.error()).toStdString());
    return read.ok() ? *read : Template {};
}

// Notes left out, or a start given as {}, mean an absent value, which is not the same as an empty
// string or 0.
Template::Segment segment(const QString &name, std::optional<double> start, double duration,
                          std::optional<QString> notes = {})
{
    return {name, start, duration, notes};
}

TEST(TemplateReading, AnEmptyObjectIsAnEmptyTemplate)
{
    EXPECT_EQ(readOrFail("{}"), Template {});
    // An explicit null counts as a key left out, even for a list: "video": null reads as no
    // segments.
    EXPECT_EQ(readOrFail(R"({"name": null, "source": null, "video": null, "texts": []})"), Template {});
}

TEST(TemplateReading, SegmentsTakeAnEndWithoutADurationAndADescriptionWithoutNotes)
{
    // A given duration wins over an end, so duration 4 with end 9 stays 4. Without one, the
    // duration is the end minus the start: 5 - 2 = 3, or 9 - 1.5 = 7.5 where the duration is null.
    // A missing start counts as 0 in that sum but stays absent in the result, so end 5 alone gives
    // duration 5 and no start. Keys are matched by exact case, which is why "Notes" is ignored
    // like an unknown key.
    const struct
    {
        const char *segment;
        Template::Segment expected;
    } cases[] = {
        {R"({"name": "A", "start": 2, "end": 5})", segment("A", 2, 3)},
        {R"({"name": "A", "end": 5})", segment("A", std::nullopt, 5)},
        {R"({"name": "A", "duration": 4, "end": 9})", segment("A", std::nullopt, 4)},
        {R"({"name": "A", "duration": null, "end": 9, "start": 1.5})", segment("A", 1.5, 7.5)},
        {R"({"name": "A", "duration": 1, "notes": "n", "description": "d"})", segment("A", {}, 1, "n")},
        {R"({"name": "A", "duration": 1, "description": "d"})", segment("A", {}, 1, "d")},
        {R"({"name": "A", "duration": 1, "notes": null, "description": "d"})", segment("A", {}, 1, "d")},
        {R"({"name": "A", "duration": 1, "Notes": "n", "colour": 3})", segment("A", {}, 1)},
    };
    for (const auto &row : cases) {
        const Template read = readOrFail(std::string(R"({"audio": [)") + row.segment + "]}");
        // Must stop the test on a mismatch, since first() on an empty list is not allowed.
        ASSERT_EQ(read.audio.size(), 1) << row.segment;
        EXPECT_EQ(read.audio.first(), row.expected) << row.segment;
    }
}

TEST(TemplateReading, TextsStartAtZeroAndTakeAPositionWordWithoutY)
{
    // A text without a start, or with a null one, gets 0, where a segment keeps the start absent.
    // An explicit y wins over the position word, and a word that is not known leaves y unset
    // without failing the read. Start 3 with end 1 gives 1 - 3 = -2: reading does the sum and
    // leaves it to validate() to refuse the result.
    const struct
    {
        const char *text;
        double start;
        double duration;
        std::optional<double> y;
    } cases[] = {
        {R"({"text": "a", "duration": 2, "position": "Bottom"})", 0, 2, 0.78},
        {R"({"text": "a", "duration": 2, "position": "TOP"})", 0, 2, 0.2},
        {R"({"text": "a", "duration": 2, "position": "centre"})", 0, 2, 0.5},
        {R"({"text": "a", "duration": 2, "position": " top"})", 0, 2, std::nullopt},
        {R"({"text": "a", "duration": 2, "position": "upper third"})", 0, 2, std::nullopt},
        {R"({"text": "a", "duration": 2, "y": 0.3, "position": "top"})", 0, 2, 0.3},
        {R"({"text": "a", "start": 3, "end": 1})", 3, -2, std::nullopt},
        {R"({"text": "a", "start": null, "end": 1})", 0, 1, std::nullopt},
    };
    for (const auto &row : cases) {
        const Template read = readOrFail(std::string(R"({"texts": [)") + row.text + "]}");
        ASSERT_EQ(read.texts.size(), 1) << row.text;
        EXPECT_EQ(read.texts[0].start, row.start) << row.text;
        EXPECT_EQ(read.texts[0].duration, row.duration) << row.text;
        EXPECT_EQ(read.texts[0].y, row.y) << row.text;
    }
}

TEST(TemplateReading, ReadsEveryFieldOfEveryPart)
{
    // In this raw string the \n within "Hi\nthere" reaches the parser as a JSON escape, and the
    // parser turns it into a line break. That is why the expected text, an ordinary literal, holds
    // a real one.
    const Template read = readOrFail(R"({
        "name": "Reel", "notes": "Fast cuts",
        "source": {"url": "https://example.com/r/1", "title": "A reel", "duration": 12.5},
        "video": [{"name": "Hook", "start": 0, "duration": 2, "notes": "Tight"}],
        "texts": [{"text": "Hi\nthere", "start": 1, "duration": 2, "style": "Strong", "x": 0.4, "y": 0.6,
                   "size": 80, "color": "#FFDE1A", "uppercase": false}]})");
    Template expected;
    expected.name = QStringLiteral("Reel");
    expected.notes = QStringLiteral("Fast cuts");
    expected.source
        = Template::Source {QStringLiteral("https://example.com/r/1"), QStringLiteral("A reel"), 12.5};
    expected.video = {segment("Hook", 0, 2, "Tight")};
    expected.texts = {{QStringLiteral("Hi\nthere"), 1, 2, QStringLiteral("Strong"), 0.4, 0.6, 80,
                       QStringLiteral("#FFDE1A"), false}};
    EXPECT_EQ(read, expected);
}

// The brackets are balanced, so as JSON the text has no fault but its depth. A depth of 2 gives
// {"video": [[]]}.
std::string deeplyNested(int depth)
{
    return R"({"video": )" + std::string(static_cast<size_t>(depth), '[')
        + std::string(static_cast<size_t>(depth), ']') + "}";
}

TEST(TemplateReading, DescribesEachFaultAsOneLineWithItsPlace)
{
    // The place is the path of keys and list positions counted from 0, so the third text is
    // texts.[2]; a fault of the outermost value has no place. A missing name or text is reported
    // at the item that lacks it, but a missing duration at the duration itself, with the item
    // quoted by its name or words. A null where a value is required has its own kind, though its
    // line reads like that of a wrong type. No conversion takes place: "2" is not a number and 1
    // is not true.
    const struct
    {
        std::string json;
        Kind kind;
        const char *line;
    } cases[] = {
        {R"({"video": [{"duration": 3}]})", Kind::missingKey, "name is missing (at video.[0])."},
        {R"({"video": [{"name": "Hook"}]})", Kind::damagedData,
         R"("Hook" needs a duration (or an end). (at video.[0].duration))"},
        {R"({"texts": [{"text": "a", "duration": 1}, {"text": "b", "duration": 1}, {"duration": 1}]})",
         Kind::missingKey, "text is missing (at texts.[2])."},
        {R"({"texts": [{"text": "Hi"}]})", Kind::damagedData,
         R"("Hi" needs a duration (or an end). (at texts.[0].duration))"},
        {"[]", Kind::wrongType, "Expected an object but found a list."},
        {R"("a template")", Kind::wrongType, "Expected an object but found text."},
        {"42", Kind::wrongType, "Expected an object but found a number."},
        {"null", Kind::nullValue, "Expected an object but found null."},
        {R"({"video": [{"name": "A", "duration": "2"}]})", Kind::wrongType,
         "Expected a number but found text. (at video.[0].duration)"},
        {R"({"video": [{"name": "A", "end": "2"}]})", Kind::wrongType,
         "Expected a number but found text. (at video.[0].end)"},
        {R"({"texts": [{"text": "a", "duration": 1, "uppercase": "yes"}]})", Kind::wrongType,
         "Expected true or false but found text. (at texts.[0].uppercase)"},
        {R"({"texts": [{"text": "a", "duration": 1, "uppercase": 1}]})", Kind::wrongType,
         "Expected true or false but found a number. (at texts.[0].uppercase)"},
        {R"({"texts": [{"text": "a", "duration": 1, "position": true}]})", Kind::wrongType,
         "Expected text but found true. (at texts.[0].position)"},
        {R"({"audio": [{"name": "A", "duration": 1}, {"name": null, "duration": 1}]})", Kind::nullValue,
         "Expected text but found null. (at audio.[1].name)"},
        {R"({"audio": [{"name": "A", "duration": 1}, null]})", Kind::nullValue,
         "Expected an object but found null. (at audio.[1])"},
        {R"({"video": {"name": "A", "duration": 1}})", Kind::wrongType,
         "Expected a list but found an object. (at video)"},
        {R"({"source": {"url": 7}})", Kind::wrongType, "Expected text but found a number. (at source.url)"},
        {R"({"name": ["A"]})", Kind::wrongType, "Expected text but found a list. (at name)"},
        // A failure at an earlier key is the one reported.
        {R"({"video": [{"start": "0"}], "audio": 5})", Kind::missingKey, "name is missing (at video.[0])."},
        {R"({"video": [{"name": "🎬 שלום", "start": 1}]})", Kind::damagedData,
         "\"🎬 שלום\" needs a duration (or an end). (at video.[0].duration)"},
    };
    for (const auto &row : cases) {
        const auto read = Template::read(row.json);
        // Stops the test if the read succeeded, because the lines below need an error to look at.
        ASSERT_FALSE(read.ok()) << row.json;
        EXPECT_EQ(read.error().kind, row.kind) << row.json;
        EXPECT_EQ(Template::describe(read.error()).toStdString(), row.line) << row.json;
    }
}

TEST(TemplateReading, TextThatIsNoJsonObjectGetsOneReadableLine)
{
    // Each entry fails in its own way: no text, no JSON, bytes that are not valid UTF-8 inside a
    // string and at the start, a number too large for a double (which ends near 1.8e308), a key
    // given twice, a second object after the first, and nesting 5000 deep. The repeated key must
    // fail rather than let one of the two names win silently.
    const std::string texts[] = {
        "",
        "not json",
        "{\"name\": \"caf\xC3\"}",
        "\xFF\xFE{}",
        "{\"video\": [\n{\"name\": \"A\",\n\"duration\": 1e400}]}",
        "{\"name\": \"A\", \"name\": \"B\"}",
        "{\"video\": []}\n{}",
        deeplyNested(5000),
    };
    for (const std::string &text : texts) {
        const auto read = Template::read(text);
        // Cut to 80 characters because the nested entry is over 10000 characters long.
        ASSERT_FALSE(read.ok()) << text.substr(0, 80);
        EXPECT_EQ(read.error().kind, Kind::damagedData);
        const QString line = Template::describe(read.error());
        EXPECT_FALSE(line.isEmpty());
        // Two of the entries contain line breaks themselves, and these must not reach the line a
        // user sees.
        EXPECT_FALSE(line.contains(u'\n')) << line.toStdString();
    }
}

TEST(TemplateReading, PositionWordsAreLowerCasedButNotTrimmed)
{
    // Case does not matter, so "CENTER" and "centre" both give 0.5, but the space at the end of
    // "bottom " makes it an unknown word. Unknown and empty words give no value instead of a
    // default height.
    const struct
    {
        const char *word;
        std::optional<double> y;
    } cases[] = {{"top", 0.2},     {"Middle", 0.5},           {"CENTER", 0.5},    {"centre", 0.5},
                 {"bottom", 0.78}, {"bottom ", std::nullopt}, {"", std::nullopt}, {"left", std::nullopt}};
    for (const auto &row : cases)
        EXPECT_EQ(Template::yForPosition(QString::fromUtf8(row.word)), row.y) << row.word;
}

TEST(TemplateReading, OtherErrorsAreDescribedByTheirOwnSentence)
{
    // A plain Error has no kind and no place, so its message must come back without anything
    // added.
    EXPECT_EQ(Template::describe(Error {QStringLiteral("The file could not be read.")}),
              QStringLiteral("The file could not be read."));
}

} // namespace
