// The client's reading of its command line: help words, options, value typing and the request
// line it sends.
#include "client/CLIInvocation.h"

#include <gtest/gtest.h>

namespace {

QStringList words(std::initializer_list<const char *> arguments)
{
    QStringList list;
    for (const char *argument : arguments)
        list.append(QString::fromUtf8(argument));
    return list;
}

TEST(CLIInvocation, findsTheHelpTarget)
{
    const struct
    {
        QStringList arguments;
        QString target;
    } cases[] = {
        {{}, QString()},
        {words({"help"}), QString()},
        {words({"help", "clip-add"}), QStringLiteral("clip-add")},
        {words({"-h", "clip-add"}), QStringLiteral("clip-add")},
        {words({"--help", "clip-add"}), QStringLiteral("clip-add")},
        {words({"clip-add", "--help"}), QStringLiteral("clip-add")},
        {words({"clip-add", "v1", "--at", "2", "-h"}), QStringLiteral("clip-add")},
        {words({"--help", "help"}), QString()},
        {words({"clip-add", "--help=yes", "v1"}), QStringLiteral("clip-add")},
    };
    for (const auto &c : cases) {
        const CLIInvocation invocation = CLIClient::parse(c.arguments);
        EXPECT_TRUE(invocation.help) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(invocation.name, c.target) << c.arguments.join(' ').toStdString();
    }
    EXPECT_FALSE(CLIClient::parse(words({"Help"})).help) << "letter case matters";
}

TEST(CLIInvocation, readsOptionsAndPositionalValues)
{
    const CLIInvocation split
        = CLIClient::parse(words({"clip-split", "v1:1", "--at", "2", "--play", "--fade=", "--x=a=b", "-5",
                                  "--at", "3", "--", "--weird", "true"}));
    EXPECT_FALSE(split.help);
    EXPECT_EQ(split.name, QStringLiteral("clip-split"));
    EXPECT_EQ(JSONValue(split.positional), JSONValue::array({"v1:1", -5, "--weird", true}));
    EXPECT_EQ(JSONValue(split.options),
              JSONValue::object({{QStringLiteral("at"), 3},
                                 {QStringLiteral("play"), true},
                                 {QStringLiteral("fade"), ""},
                                 {QStringLiteral("x"), "a=b"}}));
    EXPECT_FALSE(split.out);

    const CLIInvocation flags
        = CLIClient::parse(words({"seek", "3", "--play", "false", "--loop", "--out", "18.9"}));
    EXPECT_EQ(JSONValue(flags.options),
              JSONValue::object({{QStringLiteral("play"), false},
                                 {QStringLiteral("loop"), true},
                                 {QStringLiteral("out"), 18.9}}));
    EXPECT_FALSE(flags.out) << "--out belongs to the editor for other tools";
}

TEST(CLIInvocation, keepsOutForTheImageToolsOnly)
{
    const struct
    {
        QStringList arguments;
        std::optional<QString> out;
    } cases[] = {
        {words({"frame", "2", "--out", "shots/a"}), QStringLiteral("shots/a")},
        {words({"Contact_Sheet", "--out=1e3", "--out", "later.png"}), QStringLiteral("later.png")},
        {words({"contact-sheet", "--out"}), std::nullopt},
    };
    for (const auto &c : cases) {
        const CLIInvocation invocation = CLIClient::parse(c.arguments);
        EXPECT_EQ(invocation.out, c.out) << c.arguments.join(' ').toStdString();
        EXPECT_FALSE(invocation.options.contains(QStringLiteral("out")))
            << c.arguments.join(' ').toStdString();
    }
}

TEST(CLIInvocation, typesValuesAsTheyLook)
{
    const struct
    {
        const char *text;
        JSONValue value;
    } cases[] = {
        {"true", true},   {"FALSE", false}, {"2", 2},         {"-0.5", -0.5},     {".5", 0.5},
        {"1e3", 1000},    {"0x10", 16},     {"5.", 5},        {"+5", "+5"},       {"inf", "inf"},
        {"nan", "nan"},   {"-inf", "-inf"}, {"-nan", "-nan"}, {"1e999", "1e999"}, {"-1e999", "-1e999"},
        {"1:30", "1:30"}, {"v1:2", "v1:2"}, {" 5", " 5"},     {"5 ", "5 "},       {"", ""},
        {"-", "-"},       {"-x", "-x"},     {"yes", "yes"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CLIClient::value(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(CLIInvocation, writesOneCompactRequestLine)
{
    EXPECT_EQ(
        CLIClient::requestLine(CLIClient::parse(words({"clip-add", "v1", "--at", "2.5", "--_", "lost"})),
                               QStringLiteral("/work/my folder")),
        QByteArray(R"({"args":{"_":["v1"],"at":2.5},"cwd":"/work/my folder","id":1,"tool":"clip-add"})")
            + '\n');
    EXPECT_EQ(
        CLIClient::requestLine(CLIClient::parse(words({"status", "--_", "kept"})), QStringLiteral("/w")),
        QByteArray(R"({"args":{"_":"kept"},"cwd":"/w","id":1,"tool":"status"})") + '\n');
    EXPECT_EQ(CLIClient::requestLine(CLIClient::parse(words({"help", "Clip-Add"})), QStringLiteral("/w")),
              QByteArray(R"({"cwd":"/w","help":"Clip-Add","id":1})") + '\n');
}

} // namespace
