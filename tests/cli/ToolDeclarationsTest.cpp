// The program's catalogue keeps to its own declarations: a misspelled option, or a text longer than
// its kind allows, is refused before the tool runs, by every tool, with the project left as it was.
#include "ToolTest.h"
#include "model/overlays/TextLengths.h"

namespace {

using ToolDeclarations = ToolTest;

TEST_F(ToolDeclarations, aMisspelledOptionIsRefusedAndChangesNothing)
{
    open(
        make::project({make::track(TrackKind::video, QStringLiteral("Video 1"), {make::placeholder(0, 2)})}));
    expectRefused(QStringLiteral("clip-set"), {{"clip", "v1:1"}, {"volumee", 0.5}},
                  QStringLiteral("Unknown option --volumee for clip-set. Run `cli help clip-set`."));
    expectRefused(QStringLiteral("ratio"), {{"ratoi", "16:9"}},
                  QStringLiteral("Unknown option --ratoi for ratio. Run `cli help ratio`."));
    for (const Tool &tool : toolbox.tools()) {
        const ToolResult result = call(tool.name, {{"nosuchoption", 1}});
        EXPECT_EQ(result.text,
                  QStringLiteral("Unknown option --nosuchoption for %1. Run `cli help %1`.")
                      .arg(tool.dashedName()));
    }
}

// Each kind of text has one limit, which the refusal states with the length given.
TEST_F(ToolDeclarations, aTextLongerThanItsKindAllowsIsRefused)
{
    Project project = make::project(
        {make::track(TrackKind::video, QStringLiteral("Video 1"), {make::placeholder(0, 2)}),
         make::subtitles(QStringLiteral("Subtitles"), {make::bar(0, 1, QStringLiteral("Hi"))})});
    open(project);
    const struct
    {
        QString tool;
        JSONValue::Object arguments;
        const char *option;
        qsizetype limit;
    } rows[] = {
        {QStringLiteral("track-add"), {{"kind", "video"}}, "name", TextLengths::name},
        {QStringLiteral("track-set"), {{"track", "v1"}}, "name", TextLengths::name},
        {QStringLiteral("clip-set"), {{"clip", "v1:1"}}, "name", TextLengths::name},
        {QStringLiteral("caption-edit"), {{"bar", "s1:1"}}, "text", TextLengths::captionBar},
    };
    const auto withText = [](const auto &row, qsizetype length) {
        JSONValue::Object arguments = row.arguments;
        arguments.insert(QString::fromLatin1(row.option), QString(length, u'x'));
        return arguments;
    };
    for (const auto &row : rows) {
        expectRefused(row.tool, withText(row, row.limit + 1),
                      QStringLiteral("%1 must be %2 characters or fewer; this one has %3.")
                          .arg(QString::fromLatin1(row.option))
                          .arg(row.limit)
                          .arg(row.limit + 1));
    }
    for (const auto &row : rows)
        EXPECT_FALSE(call(row.tool, withText(row, row.limit)).isError) << row.tool.toStdString();
}

// A word outside a parameter's declared words is refused by the table, before the tool reads
// anything, in the sentence the tool itself used to give; any case of a declared word passes. The
// canvas, which answers to more names than it lists, and the caption position, which fails only
// after the style of the same call is applied, are left to their tools.
TEST_F(ToolDeclarations, aWordOutsideTheDeclaredOnesIsRefusedByTheTable)
{
    const struct
    {
        const char *tool;
        JSONValue::Object arguments;
        const char *refusal;
    } rows[] = {
        {"track_add", {{"kind", "subtitles"}}, "kind must be video, audio or text."},
        {"track_add", {{"kind", "picture"}}, "kind must be video, audio or text."},
        {"caption_edit",
         {{"bar", "s9:9"}, {"action", "delete"}},
         "action must be set, merge, split or remove."},
        {"track_add", {{"kind", "AUDIO"}}, nullptr},
        {"caption_edit", {{"bar", "s1:1"}, {"action", "Merge"}}, nullptr},
        {"ratio", {{"to", "square"}}, nullptr},
        {"captions_style", {{"position", "middle"}}, nullptr},
    };
    for (const auto &row : rows) {
        const Tool *tool = toolbox.find(QString::fromLatin1(row.tool));
        ASSERT_NE(tool, nullptr) << row.tool;
        const Result<void> checked = tool->check(ToolArgs {row.arguments, std::nullopt});
        if (row.refusal)
            EXPECT_EQ(checked ? QString() : checked.error().message, QString::fromLatin1(row.refusal))
                << row.tool;
        else
            EXPECT_TRUE(checked) << row.tool;
    }
}

} // namespace
