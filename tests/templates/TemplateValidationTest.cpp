// Validation: the first fault of a template nobody can use, in the order video, audio, texts.
#include "templates/Template.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// The start is absent unless given, which is valid: the video slot of usable() has none.
Template::Segment slot(const char *name, double duration, std::optional<double> start = std::nullopt)
{
    return {QString::fromUtf8(name), start, duration, std::nullopt};
}

Template::TextItem words(const char *text, double start, double duration)
{
    Template::TextItem item;
    item.text = QString::fromUtf8(text);
    item.start = start;
    item.duration = duration;
    return item;
}

// A usable template: one slot of each kind and a text.
Template usable()
{
    // The rows on the item limit count on there being exactly three items here, so adding one
    // means changing their numbers as well.
    Template plan;
    plan.video = {slot("Hook", 3)};
    plan.audio = {slot("Music", 3, 0)};
    plan.texts = {words("Hi", 0, 3)};
    return plan;
}

TEST(TemplateValidation, ReportsTheFirstFault)
{
    // NaN compares false with every bound, so a check written as "below 0.1 or above 3600" would
    // let it through. The rows below require it to be refused, as a duration and as a start.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The limits themselves are valid: durations of 0.1 and 3600, 5000 characters and a start of
    // 86400. Rows with two faults fix the order: video before audio before texts, and within an
    // item the duration before the start, so 0.05 s starting at -1 is reported for its length.
    // Numbers in the messages keep at least one decimal, as in 4000.0. The long text is 5 x 2000 =
    // 10000 characters, of which the message quotes five words and an ellipsis. A start that is
    // NaN gets the same message as one beyond the timeline.
    const struct
    {
        const char *name;
        std::function<void(Template &)> change;
        const char *message; // nullptr: valid
    } cases[] = {
        {"usable", [](Template &) {}, nullptr},
        {"nothing", [](Template &t) { t = Template {}; }, "This template has no shots or texts."},
        {"audio only", [](Template &t) { t.video.clear(), t.texts.clear(); }, nullptr},
        {"texts only", [](Template &t) { t.video.clear(), t.audio.clear(); }, nullptr},
        {"shortest", [](Template &t) { t.video[0].duration = 0.1; }, nullptr},
        {"longest", [](Template &t) { t.video[0].duration = 3600; }, nullptr},
        {"too short", [](Template &t) { t.video[0].duration = 0.09; },
         R"("Hook" lasts 0.09 s; segments are 0.1 to 3600 s.)"},
        {"too long", [](Template &t) { t.video[0].duration = 3600.5; },
         R"("Hook" lasts 3600.5 s; segments are 0.1 to 3600 s.)"},
        {"whole number", [](Template &t) { t.video[0].duration = 4000; },
         R"("Hook" lasts 4000.0 s; segments are 0.1 to 3600 s.)"},
        {"not a number", [nan](Template &t) { t.video[0].duration = nan; },
         R"("Hook" lasts nan s; segments are 0.1 to 3600 s.)"},
        {"audio starts before 0", [](Template &t) { t.audio[0].start = -1; }, R"("Music" starts before 0.)"},
        {"duration before start", [](Template &t) { t.audio[0] = slot("Music", 0.05, -1); },
         R"("Music" lasts 0.05 s; segments are 0.1 to 3600 s.)"},
        {"video before audio", [](Template &t) { t.audio[0].start = -1, t.video.append(slot("Late", 0)); },
         R"("Late" lasts 0.0 s; segments are 0.1 to 3600 s.)"},
        {"audio before texts", [](Template &t) { t.texts[0].start = -1, t.audio[0].duration = -2; },
         R"("Music" lasts -2.0 s; segments are 0.1 to 3600 s.)"},
        {"text too long", [](Template &t) { t.texts.append(words("Bye", 1, 3601)); },
         R"(Text "Bye" lasts 3601.0 s; texts are 0.1 to 3600 s.)"},
        {"text starts before 0", [](Template &t) { t.texts[0].start = -0.5; },
         R"(Text "Hi" starts before 0.)"},
        {"longest words", [](Template &t) { t.texts[0].text = QString(5000, u'w'); }, nullptr},
        {"words too many, quoted by their start",
         [](Template &t) { t.texts[0].text = QStringLiteral("Sale ").repeated(2000); },
         "Text \"Sale Sale Sale Sale Sale…\" has 10000 characters; texts hold at most 5000."},
        {"start at the timeline's end",
         [](Template &t) { t.video[0].start = 86400, t.texts[0].start = 86400; }, nullptr},
        {"start beyond the timeline", [](Template &t) { t.video[0].start = 1e300; },
         R"("Hook" starts after 86400.0 s.)"},
        {"text beyond the timeline", [](Template &t) { t.texts[0].start = 86400.5; },
         R"(Text "Hi" starts after 86400.0 s.)"},
        {"start not a number", [nan](Template &t) { t.audio[0].start = nan; },
         R"("Music" starts after 86400.0 s.)"},
        {"as many items as a template holds",
         [](Template &t) { t.texts.append(QList<Template::TextItem>(Template::maxItems - 3, t.texts[0])); },
         nullptr},
        {"one item more, refused before any item's fault",
         [](Template &t) {
             // With the three items of usable() this makes 3 + 4998 = 5001, one over the limit.
             // The added slots have duration 0, a fault of their own, so the expected message
             // shows that the count is checked before the items.
             t.video.append(QList<Template::Segment>(Template::maxItems - 2, slot("Broken", 0)));
         },
         "This template has 5001 segments and texts; a template holds at most 5000."},
    };
    for (const auto &row : cases) {
        // Built anew for each row, so that one row's change cannot carry over into the next.
        Template plan = usable();
        row.change(plan);
        const Result<void> valid = plan.validate();
        if (!row.message) {
            // GoogleTest evaluates what is streamed only when the expectation fails, so error() is
            // not asked of a valid result.
            EXPECT_TRUE(valid.ok()) << row.name << ": " << valid.error().message.toStdString();
            continue;
        }
        ASSERT_FALSE(valid.ok()) << row.name;
        EXPECT_EQ(valid.error().message.toStdString(), row.message) << row.name;
    }
}

TEST(TemplateValidation, ATextEndingBeforeItsStartIsReadThenRefused)
{
    // The duration becomes 1 - 3 = -2. Reading accepts it, so code that reads a template must also
    // call validate() before relying on its durations.
    const auto read = Template::read(R"({"texts": [{"text": "Back", "start": 3, "end": 1}]})");
    ASSERT_TRUE(read.ok());
    const Result<void> valid = read->validate();
    ASSERT_FALSE(valid.ok());
    EXPECT_EQ(valid.error().message, QStringLiteral(R"(Text "Back" lasts -2.0 s; texts are 0.1 to 3600 s.)"));
}

} // namespace
