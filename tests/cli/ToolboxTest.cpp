// The catalogue: finding a tool by any spelling, giving positional values their names, and the
// help index and help texts that the command line and the workspace guide print.
#include "cli/Toolbox.h"
#include "TestTools.h"
#include "fixtures/Await.h"

#include <gtest/gtest.h>

namespace {

// clip_split's declaration: a required clip, a time, and an option only named.
Tool splitTool()
{
    // The tool echoes the arguments it receives, so a test can read from the result what the
    // toolbox made of a call. The last two properties are malformed on purpose, one with a number
    // for its type and one that is no object, so that the help has to cope with them.
    return tool(
        QStringLiteral("clip_split"),
        QStringLiteral("Cut a clip in two at a timeline time. The right half is new."),
        [](const ToolArgs &args) { return ToolResult::json(args.raw); },
        {QStringLiteral("clip"), QStringLiteral("at")}, {QStringLiteral("note")},
        {{QStringLiteral("clip"), ToolSchema::prop(QStringLiteral("string"), QStringLiteral("The clip."))},
         {QStringLiteral("at"), ToolSchema::time(QStringLiteral("The time to cut at."))},
         {QStringLiteral("note"), ToolSchema::prop(QStringLiteral("string"), QStringLiteral("A note."))},
         {QStringLiteral("side"),
          ToolSchema::prop(QStringLiteral("string"), QStringLiteral("Which half to select."),
                           QStringList {QStringLiteral("left"), QStringLiteral("right")})},
         {QStringLiteral("Zoom"), JSONValue::object({{QStringLiteral("type"), 5}})},
         {QStringLiteral("bare"), JSONValue(QStringLiteral("not a schema"))}});
}

ToolResult call(const Toolbox &toolbox, const QString &name, const JSONValue &arguments)
{
    return fixtures::await(toolbox.call(name, arguments, std::nullopt));
}

JSONValue positional(std::initializer_list<JSONValue> values)
{
    // Values typed without a name travel as an array under "_". The toolbox has to give them names
    // before the tool runs.
    return JSONValue::object({{QStringLiteral("_"), JSONValue::array(values)}});
}

TEST(ToolboxDispatch, findsAToolByAnySpellingOfItsName)
{
    const Toolbox toolbox({echoTool(), splitTool()});
    // Case is ignored, and a hyphen counts the same as an underscore.
    for (const char *name : {"clip_split", "clip-split", "Clip-Split", "CLIP_SPLIT"})
        EXPECT_FALSE(call(toolbox, QString::fromLatin1(name), positional({"v1:1", 2})).isError) << name;
    // A space is not accepted as a separator, and the refusal repeats the name as it was given.
    const ToolResult unknown = call(toolbox, QStringLiteral("clip split"), JSONValue());
    EXPECT_TRUE(unknown.isError);
    EXPECT_EQ(unknown.text, QStringLiteral("Unknown command clip split. Run `cli help` for the list."));
}

TEST(ToolboxDispatch, givesPositionalValuesTheFreeNamesInOrder)
{
    const Toolbox toolbox({splitTool()});
    // The free names are the required ones in their declared order, then the optional positional
    // ones. A name already given is skipped: with "clip" set, the lone 3 goes to "at". Numbers
    // stay numbers on the way.
    const struct
    {
        const char *name;
        JSONValue arguments;
        JSONValue named;
    } cases[] = {
        {"fills required then positional", positional({"v1:1", 2, "hi"}),
         JSONValue::object(
             {{QStringLiteral("clip"), "v1:1"}, {QStringLiteral("at"), 2}, {QStringLiteral("note"), "hi"}})},
        {"fewer values leave the later names unset", positional({"v1:1", 2}),
         JSONValue::object({{QStringLiteral("clip"), "v1:1"}, {QStringLiteral("at"), 2}})},
        {"an explicit option takes no value",
         JSONValue::object({{QStringLiteral("clip"), "c"}, {QStringLiteral("_"), JSONValue::array({3})}}),
         JSONValue::object({{QStringLiteral("clip"), "c"}, {QStringLiteral("at"), 3}})},
        {"a \"_\" that is no array is dropped",
         JSONValue::object(
             {{QStringLiteral("clip"), "c"}, {QStringLiteral("at"), 1}, {QStringLiteral("_"), "x"}}),
         JSONValue::object({{QStringLiteral("clip"), "c"}, {QStringLiteral("at"), 1}})},
    };
    for (const auto &c : cases) {
        const ToolResult result = call(toolbox, QStringLiteral("clip_split"), c.arguments);
        ASSERT_FALSE(result.isError) << c.name << ": " << result.text.toStdString();
        // Since the tool echoes its arguments, this also shows that "_" is gone by the time it
        // runs, even where it held no array.
        EXPECT_EQ(result.text, c.named.pretty()) << c.name;
    }
}

TEST(ToolboxDispatch, refusesValuesLeftOverWithoutRunningTheTool)
{
    int runs = 0;
    // The tool has a single name to fill, so a second value has nowhere to go. The counter shows
    // that the call is refused as a whole, not run with the values that did fit.
    const Toolbox toolbox({tool(QStringLiteral("seek_to"), QStringLiteral("Moves."),
                                [&](const ToolArgs &) {
                                    ++runs;
                                    return ToolResult {};
                                },
                                {QStringLiteral("at")})});
    // Messages spell the tool with a hyphen, as on the command line, although it is declared and
    // called with an underscore.
    const QString refusal = QStringLiteral("Too many values for seek-to: \"x\". Run `cli help seek-to`.");
    EXPECT_EQ(call(toolbox, QStringLiteral("seek_to"), positional({2, "x"})).text, refusal);
    // Here "at" is taken by name, so even the first positional value is left over.
    const JSONValue taken
        = JSONValue::object({{QStringLiteral("at"), 1}, {QStringLiteral("_"), JSONValue::array({"x"})}});
    EXPECT_EQ(call(toolbox, QStringLiteral("seek_to"), taken).text, refusal);
    // 1 fills "at" and the other two are listed with spaces between them. Texts are quoted and
    // other values are not, which tells "2" from 2.
    EXPECT_EQ(call(toolbox, QStringLiteral("seek_to"), positional({1, 2.5, true})).text,
              QStringLiteral("Too many values for seek-to: 2.5 true. Run `cli help seek-to`."));
    EXPECT_EQ(runs, 0);
}

// The declaration is enforced before the tool runs: what it lacks, misses or mistypes is refused
// with one sentence and the tool never sees the call.
TEST(ToolboxDispatch, refusesACallThatDoesNotFitTheDeclaration)
{
    int runs = 0;
    Tool set = tool(
        QStringLiteral("clip_set"), QStringLiteral("Changes a clip."),
        [&](const ToolArgs &) {
            ++runs;
            return ToolResult {};
        },
        {QStringLiteral("clip")}, {},
        {{QStringLiteral("clip"), ToolSchema::prop(QStringLiteral("string"), QStringLiteral("The clip."))},
         {QStringLiteral("volume"), ToolSchema::prop(QStringLiteral("number"), QStringLiteral("Level."))},
         {QStringLiteral("columns"), ToolSchema::prop(QStringLiteral("integer"), QStringLiteral("Columns."))},
         {QStringLiteral("muted"), ToolSchema::prop(QStringLiteral("boolean"), QStringLiteral("Silent."))},
         {QStringLiteral("at"), ToolSchema::time(QStringLiteral("When."))},
         {QStringLiteral("times"),
          JSONValue::object({{QStringLiteral("type"), QStringLiteral("array")},
                             {QStringLiteral("items"),
                              JSONValue::object({{QStringLiteral("type"), QStringLiteral("number")}})}})}});
    const Toolbox toolbox({set});
    const JSONValue::Object clip {{QStringLiteral("clip"), "v1:1"}};
    // Each call starts from a valid clip, so a refusal can only be due to the one argument added.
    const auto with = [&](const QString &name, const JSONValue &value) {
        JSONValue::Object arguments = clip;
        arguments.insert(name, value);
        return JSONValue(arguments);
    };
    // A required text made only of spaces counts as missing. An integer is refused in the same
    // words as a number, and one bad item in a list refuses the whole list.
    const struct
    {
        const char *name;
        JSONValue arguments;
        const char *refusal;
    } cases[] = {
        {"a misspelled option", with(QStringLiteral("volumee"), 0.5),
         "Unknown option --volumee for clip-set. Run `cli help clip-set`."},
        {"an option of another tool", with(QStringLiteral("ratio"), "16:9"),
         "Unknown option --ratio for clip-set. Run `cli help clip-set`."},
        {"a required value missing", JSONValue::object({{QStringLiteral("volume"), 1}}), "clip is required."},
        {"a required value blank", JSONValue::object({{QStringLiteral("clip"), " "}}), "clip is required."},
        {"a word for a number", with(QStringLiteral("volume"), "loud"), "volume must be a number."},
        {"a word for an integer", with(QStringLiteral("columns"), "four"), "columns must be a number."},
        {"a word for a flag", with(QStringLiteral("muted"), "maybe"), "muted must be true or false."},
        {"a word among numbers", with(QStringLiteral("times"), "1,x"), "times must be numbers."},
    };
    for (const auto &c : cases) {
        const ToolResult result = call(toolbox, QStringLiteral("clip-set"), c.arguments);
        EXPECT_TRUE(result.isError) << c.name;
        EXPECT_EQ(result.text, QString::fromUtf8(c.refusal)) << c.name;
    }
    // Checked once after the loop: none of the refused calls reached the tool.
    EXPECT_EQ(runs, 0);

    // Arguments from a command line arrive as text, so text that reads as the declared type must
    // fit: "0.5" as a number, "yes" as a flag and "1, 2.5" as a list of numbers. An empty "_"
    // leaves no value over.
    const JSONValue fitting = JSONValue::object({{QStringLiteral("clip"), "v1:1"},
                                                 {QStringLiteral("volume"), "0.5"},
                                                 {QStringLiteral("columns"), 4},
                                                 {QStringLiteral("muted"), "yes"},
                                                 {QStringLiteral("at"), "end"},
                                                 {QStringLiteral("times"), "1, 2.5"},
                                                 {QStringLiteral("_"), JSONValue::array({})}});
    EXPECT_FALSE(call(toolbox, QStringLiteral("clip-set"), fitting).isError);
    // This call does reach the tool, which shows that the zero above came from the refusals and
    // not from a counter that never moves.
    EXPECT_EQ(runs, 1);
}

TEST(ToolboxDispatch, turnsAToolsErrorIntoAFailedResult)
{
    const Toolbox toolbox(
        {tool(QStringLiteral("track_set"), QStringLiteral("Changes a track."), [](const ToolArgs &) {
            // A tool may return an Error in place of a result. The toolbox passes its message on
            // unchanged, with nothing added about the tool.
            return Error {QStringLiteral("Track is locked. Unlock it with track_set first.")};
        })});
    // Null arguments stand for none, so a tool that requires nothing can be called with them.
    const ToolResult result = call(toolbox, QStringLiteral("track-set"), JSONValue());
    EXPECT_TRUE(result.isError);
    EXPECT_EQ(result.text, QStringLiteral("Track is locked. Unlock it with track_set first."));
    EXPECT_TRUE(result.images.isEmpty());
}

TEST(ToolboxHelp, indexesEachToolByItsFirstSentence)
{
    const auto described = [](const QString &name, const QString &description) {
        return tool(name, description, [](const ToolArgs &) { return ToolResult {}; });
    };
    // A sentence ends at a full stop followed by a space or the end of the text, so ".mp4" and
    // "1.5x" don't cut it short and leading dots are kept. The closing stop is dropped. Names are
    // padded to 18 characters and longer ones cut there, so the descriptions line up.
    const Toolbox toolbox({splitTool(),
                           described(QStringLiteral("export"),
                                     QStringLiteral("Render the piece to an .mp4 file in exports/. Waits.")),
                           described(QStringLiteral("speed"), QStringLiteral("Plays at 1.5x or 2x")),
                           described(QStringLiteral("dots"), QStringLiteral("..Leading dots. Then more.")),
                           described(QStringLiteral("a_name_longer_than_eighteen"), QStringLiteral("Cut."))});
    EXPECT_EQ(toolbox.helpIndex(),
              QStringLiteral("  clip-split         Cut a clip in two at a timeline time\n"
                             "  export             Render the piece to an .mp4 file in exports/\n"
                             "  speed              Plays at 1.5x or 2x\n"
                             "  dots               ..Leading dots\n"
                             "  a-name-longer-than Cut"));
}

TEST(ToolboxHelp, listsParametersRequiredFirstThenByName)
{
    // The required names come first as declared, then the positional "note", then the rest in code
    // point order, where "Zoom" precedes "bare". Choices replace the type, as in <left|right>, and
    // a time gets its syntax added to its description. The malformed properties fall back to
    // <string> with an empty description, which leaves two spaces at the end of their lines.
    EXPECT_EQ(Toolbox::help(splitTool()),
              QStringLiteral("clip-split: Cut a clip in two at a timeline time. The right half is new.\n"
                             "  --clip <string> (required)  The clip.\n"
                             "  --at <number|string> (required)  The time to cut at. Seconds (4.5), m:ss.ss, "
                             "\"end\" or \"playhead\".\n"
                             "  --note <string>  A note.\n"
                             "  --Zoom <string>  \n"
                             "  --bare <string>  \n"
                             "  --side <left|right>  Which half to select."));
    const Tool bare = tool(QStringLiteral("undo"), QStringLiteral("Undoes the last edit."),
                           [](const ToolArgs &) { return ToolResult {}; });
    // A tool without parameters gets its one line and no line break after it.
    EXPECT_EQ(Toolbox::help(bare), QStringLiteral("undo: Undoes the last edit."));

    // The same tool twice shows that the texts are joined by an empty line, with none after the
    // last, and that duplicates are kept.
    const Toolbox toolbox({bare, bare});
    EXPECT_EQ(toolbox.commandsHelp(),
              QStringLiteral("undo: Undoes the last edit.\n\nundo: Undoes the last edit."));
}

TEST(ToolboxValues, describeToolsAndResultsForTheWire)
{
    const Tool split = splitTool();
    const JSONValue descriptor = split.descriptor();
    // The descriptor keeps the declared name with its underscore, unlike the help, which shows the
    // hyphen.
    EXPECT_EQ(descriptor[QStringLiteral("name")], JSONValue(QStringLiteral("clip_split")));
    EXPECT_EQ(descriptor[QStringLiteral("params")], JSONValue(split.properties));
    EXPECT_EQ(descriptor[QStringLiteral("required")], JSONValue::array({"clip", "at"}));
    // The count makes the test fail when a key is added to the descriptor, which the lookups above
    // would not notice.
    EXPECT_EQ(descriptor.members()->size(), 4);

    // The note goes on a line of its own above the JSON. The members are given as b, a and come
    // out sorted, and the slash is not escaped.
    const ToolResult noted
        = ToolResult::json(JSONValue::object({{QStringLiteral("b"), 1}, {QStringLiteral("a"), "x/y"}}),
                           QStringLiteral("Split."));
    EXPECT_EQ(noted.text, QStringLiteral("Split.\n{\n  \"a\" : \"x/y\",\n  \"b\" : 1\n}"));

    // An empty list of choices is still written out as an empty "enum", not treated as if no list
    // had been given.
    EXPECT_EQ(ToolSchema::prop(QStringLiteral("string"), QStringLiteral("d"), QStringList {}).text(),
              QStringLiteral(R"({"description":"d","enum":[],"type":"string"})"));
}

} // namespace
