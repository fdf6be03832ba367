// The time syntax of tool arguments over a real editor state: every form, the words that read the
// project and the playhead at the call, and the texts refused with the one syntax message.
#include "app/Session.h"
#include "cli/Toolbox.h"
#include "fixtures/EditorFixture.h"
#include "media/Preview.h"

#include <limits>

namespace {

// SetUp gives these tests one project and one playhead, and read folds success and refusal into a
// single string, so a table row can hold either outcome as its expected text.
struct ToolTimes : EditorTestOf<Session>
{
    // Video to 12 s, audio to 20 s; a text to 50 s and captions to 60 s, which "end" ignores.
    void SetUp() override
    {
        // The tracks end at different times, so the answer shows which ones were measured: the
        // audio clip starts at 2 and lasts 18, which gives the 20 expected for "end".
        open(make::project(
            {make::subtitles(QStringLiteral("Subtitles"), {make::bar(0, 60, QStringLiteral("hi"))}),
             make::track(TrackKind::text, {make::text(0, 50, QStringLiteral("Title"))}),
             make::track(TrackKind::video, {make::clip(0, 12)}),
             make::track(TrackKind::audio, {make::clip(2, 18)})}));
        // 7.5 is neither zero nor an edge of a clip, so a playhead word can't pass by reading
        // something else.
        preview(state).currentTime.set(7.5);
    }

    // The time as a decimal, or the message.
    QString read(const JSONValue &value)
    {
        // With 17 significant digits any two different doubles print differently, so a parse that
        // is off by one rounding step fails.
        const Result<double> seconds = Toolbox::parseTime(state, value, QStringLiteral("at"));
        return seconds ? QString::number(*seconds, 'g', 17) : seconds.error().message;
    }
};

// The message quotes the lower-cased text, so callers pass "soon" for "Soon" and "-nan" for
// "-NaN".
QString syntax(const char *text)
{
    return QStringLiteral("at must be seconds (4.5), m:ss.ss, \"end\" or \"playhead\", not \"%1\".")
        .arg(QString::fromUtf8(text));
}

TEST_F(ToolTimes, readsEveryForm)
{
    // Parts between colons add up in base 60 with no upper limit: "1:75" is 60 + 75 = 135, and the
    // empty part in "1::30" is skipped. "0x1p3" is hexadecimal for 1 times 2 to the power 3.
    const struct
    {
        JSONValue value;
        const char *expected;
    } rows[] = {
        {12, "12"},           {-5, "-5"},          {"12", "12"},           {"12s", "12"},
        {"12.0", "12"},       {"4.5s", "4.5"},     {"\u00A04.5\t", "4.5"}, {"+2", "2"},
        {"-1.5", "-1.5"},     {"1e2", "100"},      {"0x1p3", "8"},         {"1:30", "90"},
        {"1:30s", "90"},      {"1::30", "90"},     {"0:04.5", "4.5"},      {"1:75", "135"},
        {"01:00:00", "3600"}, {"1:02:03", "3723"}, {" END ", "20"},        {"start", "0"},
        {"Now", "7.5"},       {"playhead", "7.5"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(read(row.value), QString::fromUtf8(row.expected)) << row.value.text().toStdString();
}

TEST_F(ToolTimes, refusesOtherTextsWithTheSyntaxMessage)
{
    // In "1e308:0:0" the parts are finite, but 1e308 times 3600 overflows to infinity. The last
    // four rows are neither number nor text and get a shorter message.
    const struct
    {
        JSONValue value;
        QString expected;
    } rows[] = {
        {"Soon", syntax("soon")},
        {"abc", syntax("abc")},
        {"", syntax("")},
        {"end-1", syntax("end-1")},
        {"playhead+2", syntax("playhead+2")},
        {"1:2:3:4", syntax("1:2:3:4")},
        {":30", syntax(":30")},
        {"4.5 s", syntax("4.5 s")},
        {"2,5", syntax("2,5")},
        {"\n2", syntax("\n2")},
        {"inf", syntax("inf")},
        {"-NaN", syntax("-nan")},
        {"1e999", syntax("1e999")},
        {"1e308:0:0", syntax("1e308:0:0")},
        {std::numeric_limits<double>::quiet_NaN(), syntax("nan")},
        {true, QStringLiteral("at must be a time.")},
        {JSONValue::array({1}), QStringLiteral("at must be a time.")},
        {JSONValue::Object(), QStringLiteral("at must be a time.")},
        {nullptr, QStringLiteral("at must be a time.")},
    };
    for (const auto &row : rows)
        EXPECT_EQ(read(row.value), row.expected) << row.value.text().toStdString();
}

TEST_F(ToolTimes, anArgumentAbsentOrNullIsNoneButAnEmptyTextIsRead)
{
    const auto time = [&](const JSONValue &raw) {
        return Toolbox::time(state, ToolArgs {raw, {}}, QStringLiteral("at"));
    };
    // The star unwraps the Result only. What remains is the optional, where nullopt means that no
    // time was given.
    EXPECT_EQ(*time(JSONValue::Object()), std::nullopt);
    EXPECT_EQ(*time(JSONValue::object({{QStringLiteral("at"), nullptr}})), std::nullopt);
    EXPECT_EQ(*time(JSONValue::object({{QStringLiteral("at"), "1:30"}})), 90.0);
    const Result<std::optional<double>> empty = time(JSONValue::object({{QStringLiteral("at"), ""}}));
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error().message, syntax(""));
}

TEST_F(ToolTimes, endFollowsTheProjectAtTheCall)
{
    // This replaces the project from SetUp with one that has neither video nor audio, so "end"
    // falls to 0 despite content up to 60 s.
    open(make::project(
        {make::track(TrackKind::text, {make::text(0, 50, QStringLiteral("Title"))}),
         make::subtitles(QStringLiteral("Subtitles"), {make::bar(0, 60, QStringLiteral("hi"))})}));
    EXPECT_EQ(read("end"), QStringLiteral("0"));
    // The new clip starts at 1 and lasts 30, hence 31 below.
    commit(make::project({make::track(TrackKind::audio, {make::clip(1, 30)})}));
    EXPECT_EQ(read("end"), QStringLiteral("31"));
}

} // namespace
