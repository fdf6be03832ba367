// The client's reading of its command line: help words, options, value typing and the request
// line it sends.
#include "client/CLIInvocation.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;
using nlohmann::json;

std::string joined(const Words &words)
{
    std::string line;
    for (const std::string &word : words)
        line += (line.empty() ? "" : " ") + word;
    return line;
}

TEST(CLIInvocation, findsTheHelpTarget)
{
    // A help word counts wherever it stands, even as --help=yes. The target is the first word that
    // is not a help word, so {"--help", "help"} has none, and the v1 after clip-add is not taken
    // for it.
    const struct
    {
        Words arguments;
        std::string target;
    } cases[] = {
        {{}, ""},
        {{"help"}, ""},
        {{"help", "clip-add"}, "clip-add"},
        {{"-h", "clip-add"}, "clip-add"},
        {{"--help", "clip-add"}, "clip-add"},
        {{"clip-add", "--help"}, "clip-add"},
        {{"clip-add", "v1", "--at", "2", "-h"}, "clip-add"},
        {{"--help", "help"}, ""},
        {{"clip-add", "--help=yes", "v1"}, "clip-add"},
    };
    for (const auto &c : cases) {
        const CLIInvocation invocation = CLIClient::parse(c.arguments);
        EXPECT_TRUE(invocation.help) << joined(c.arguments);
        EXPECT_EQ(invocation.name, c.target) << joined(c.arguments);
    }
    EXPECT_FALSE(CLIClient::parse({"Help"}).help) << "letter case matters";
}

TEST(CLIInvocation, readsOptionsAndPositionalValues)
{
    // --at comes twice and the later 3 wins. --play is followed by another option and so becomes
    // true, --fade= is an empty string, and --x=a=b splits at its first equals sign. -5 is a
    // number, not an option. After -- each word is positional, yet still typed: "true" arrives as
    // a boolean.
    const CLIInvocation split
        = CLIClient::parse({"clip-split", "v1:1", "--at", "2", "--play", "--fade=", "--x=a=b", "-5", "--at",
                            "3", "--", "--weird", "true"});
    EXPECT_FALSE(split.help);
    EXPECT_EQ(split.name, "clip-split");
    EXPECT_EQ(split.positional, json::array({"v1:1", -5, "--weird", true}));
    EXPECT_EQ(split.options, json::object({{"at", 3}, {"play", true}, {"fade", ""}, {"x", "a=b"}}));
    EXPECT_FALSE(split.out);

    // --play takes the next word as its value; --loop, with an option behind it, becomes true.
    const CLIInvocation flags = CLIClient::parse({"seek", "3", "--play", "false", "--loop", "--out", "18.9"});
    EXPECT_EQ(flags.options, json::object({{"play", false}, {"loop", true}, {"out", 18.9}}));
    EXPECT_FALSE(flags.out) << "--out belongs to the editor for other tools";
}

TEST(CLIInvocation, keepsOutForTheImageToolsOnly)
{
    // The tool name matches despite its capitals and underscore, and the last --out wins. An --out
    // without a value leaves `out` unset and still does not reach the options.
    const struct
    {
        Words arguments;
        std::optional<std::string> out;
    } cases[] = {
        {{"frame", "2", "--out", "shots/a"}, "shots/a"},
        {{"Contact_Sheet", "--out=1e3", "--out", "later.png"}, "later.png"},
        {{"contact-sheet", "--out"}, std::nullopt},
    };
    for (const auto &c : cases) {
        const CLIInvocation invocation = CLIClient::parse(c.arguments);
        EXPECT_EQ(invocation.out, c.out) << joined(c.arguments);
        EXPECT_FALSE(invocation.options.contains("out")) << joined(c.arguments);
    }
}

TEST(CLIInvocation, typesValuesAsTheyLook)
{
    // Signs, spaces and range matter: "+5", " 5" and "5 " stay text, as do infinities, NaNs and
    // numbers too large for a double such as 1e999.
    const struct
    {
        const char *text;
        // nlohmann::json holds 1000 and 1000.0 equal, so this comparison cannot tell them apart;
        // the written form is checked in the request line test.
        json value;
    } cases[] = {
        {"true", true},   {"FALSE", false}, {"2", 2},         {"-0.5", -0.5},     {".5", 0.5},
        {"1e3", 1000},    {"0x10", 16},     {"5.", 5},        {"+5", "+5"},       {"inf", "inf"},
        {"nan", "nan"},   {"-inf", "-inf"}, {"-nan", "-nan"}, {"1e999", "1e999"}, {"-1e999", "-1e999"},
        {"1:30", "1:30"}, {"v1:2", "v1:2"}, {" 5", " 5"},     {"5 ", "5 "},       {"", ""},
        {"-", "-"},       {"-x", "-x"},     {"yes", "yes"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CLIClient::value(c.text), c.value) << c.text;
}

TEST(CLIInvocation, writesOneCompactRequestLine)
{
    // Positional values go under "_" and displace an option of that name, which is why "lost"
    // disappears; without positional values the option stays, as "kept" does. A help request
    // carries its target in place of tool and args.
    const struct
    {
        Words arguments;
        std::string folder;
        // Compared as text, so key order counts: the keys are in alphabetical order, as in
        // nlohmann::json's default object.
        std::string line;
    } cases[] = {
        {{"clip-add", "v1", "--at", "2.5", "--_", "lost"},
         "/work/my folder",
         R"({"args":{"_":["v1"],"at":2.5},"cwd":"/work/my folder","id":1,"tool":"clip-add"})"},
        {{"status", "--_", "kept"}, "/w", R"({"args":{"_":"kept"},"cwd":"/w","id":1,"tool":"status"})"},
        {{"help", "Clip-Add"}, "/w", R"({"cwd":"/w","help":"Clip-Add","id":1})"},
        // Whole numbers without a fraction, as the editor's writer has them; the sign of zero stays.
        {{"seek", "1e3", "5.", "-0", "0.1"},
         "/w",
         R"({"args":{"_":[1000,5,-0.0,0.1]},"cwd":"/w","id":1,"tool":"seek"})"},
        // Bytes that are no UTF-8 become U+FFFD, in the arguments and the folder alike.
        {{"echo", "a\xff"},
         "/w\xfe",
         "{\"args\":{\"_\":[\"a\uFFFD\"]},\"cwd\":\"/w\uFFFD\",\"id\":1,\"tool\":\"echo\"}"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CLIClient::requestLine(CLIClient::parse(c.arguments), c.folder), c.line + '\n')
            << joined(c.arguments);
}

} // namespace
