// What the server answers to each kind of request line, read back as the client reads it.
#include "cli/RequestDecision.h"
#include "TestTools.h"
#include "cli/Toolbox.h"
#include "fixtures/Await.h"

#include <gtest/gtest.h>

namespace {

// Hands raw request lines to handleRequest over a toolbox of two tools and compares the answers,
// with no socket between. Most tests go through reply, which checks the line's form before parsing
// it, while answer gives the raw bytes where the exact text matters. The refusals are compared as
// whole objects built by failure. The last test calls replyLine directly, without the fixture.
class RequestDecision : public testing::Test
{
protected:
    QByteArray answer(const QByteArray &line) { return fixtures::await(handleRequest(line, m_toolbox)); }

    // One answer is one line: the newline at the end must be the sole one, or a client reading by
    // lines would split the JSON. The checks do not stop the test, so a broken answer goes on as a
    // default value.
    JSONValue reply(const QByteArray &line)
    {
        const QByteArray text = answer(line);
        EXPECT_TRUE(text.endsWith('\n') && text.count('\n') == 1) << text.toStdString();
        const Result<JSONValue> parsed = JSONValue::parse(text.trimmed().toStdString());
        EXPECT_TRUE(parsed.ok()) << text.toStdString();
        return parsed ? *parsed : JSONValue();
    }

    // The order counts: the tests take echo as tools()[0] and clip_add as tools()[1].
    std::shared_ptr<const Toolbox> m_toolbox = std::make_shared<const Toolbox>(QList<Tool> {
        echoTool(), tool(QStringLiteral("clip_add"), QStringLiteral("Adds a clip."), [](const ToolArgs &) {
            return ToolResult {};
        })});
};

// Builds the complete refusal, so an extra or missing key in the real one fails too. Without an id
// the answer carries null.
JSONValue failure(const QString &text, const JSONValue &id = JSONValue())
{
    return JSONValue::object({{QStringLiteral("id"), id},
                              {QStringLiteral("images"), JSONValue::Array()},
                              {QStringLiteral("ok"), false},
                              {QStringLiteral("text"), text}});
}

TEST_F(RequestDecision, refusesLinesThatAreNoToolRequest)
{
    const QByteArray long200(200, 'z');
    // Valid JSON that is no object, and an object with a repeated key, are refused like plain
    // text, and the quoted line is cut at 80 characters: 200 z's come back as 80. A tool that is
    // no string counts as missing. Once the line parses, its id comes back whatever its type, even
    // as an array.
    const struct
    {
        QByteArray line;
        JSONValue expected;
    } cases[] = {
        {"hello", failure(QStringLiteral("Not a JSON request: hello"))},
        {long200, failure(QStringLiteral("Not a JSON request: ") + QString(80, QLatin1Char('z')))},
        {"[1,2]", failure(QStringLiteral("Not a JSON request: [1,2]"))},
        {"\"tool\"", failure(QStringLiteral("Not a JSON request: \"tool\""))},
        {"{\"id\":1,\"id\":2}", failure(QStringLiteral("Not a JSON request: {\"id\":1,\"id\":2}"))},
        {"{}", failure(QStringLiteral("A request needs a \"tool\" (or \"help\")."))},
        {"{\"id\":3,\"tool\":5}", failure(QStringLiteral("A request needs a \"tool\" (or \"help\")."), 3)},
        {"{\"id\":[1],\"help\":\"nope\"}",
         failure(QStringLiteral("Unknown command nope."), JSONValue::array({1}))},
        {"{\"id\":\"q\",\"tool\":\"Nope\"}",
         failure(QStringLiteral("Unknown command Nope. Run `cli help` for the list."), "q")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(reply(c.line), c.expected) << c.line.toStdString();
}

TEST_F(RequestDecision, answersHelpWithTheIndexOrOneToolsHelp)
{
    // Help wins over a tool named beside it, and an empty help asks for the index.
    const JSONValue index = reply(R"({"help":"","id":"x","tool":"echo"})");
    EXPECT_EQ(index[QStringLiteral("ok")], JSONValue(true));
    EXPECT_EQ(index[QStringLiteral("id")], JSONValue(QStringLiteral("x")));
    EXPECT_EQ(*index[QStringLiteral("text")].string(),
              QStringLiteral("Commands (run `cli help <command>` for options):\n") + m_toolbox->helpIndex());
    EXPECT_EQ(index[QStringLiteral("tools")],
              JSONValue::array({m_toolbox->tools()[0].descriptor(), m_toolbox->tools()[1].descriptor()}));

    // Clip-Add finds clip_add, so case and hyphens do not matter. The descriptors come with the
    // index but not with one tool's help.
    const JSONValue one = reply(R"({"help":"Clip-Add","id":2})");
    EXPECT_EQ(one[QStringLiteral("text")], JSONValue(Toolbox::help(m_toolbox->tools()[1])));
    EXPECT_EQ(one[QStringLiteral("ok")], JSONValue(true));
    EXPECT_TRUE(one[QStringLiteral("tools")].isNull());
}

TEST_F(RequestDecision, runsTheToolWithItsArgumentsAndFolder)
{
    const QString echoed
        = JSONValue::object(
              {{QStringLiteral("args"),
                JSONValue::object({{QStringLiteral("at"), 2.5}, {QStringLiteral("first"), "v1"}})},
               {QStringLiteral("cwd"), "/work/w"}})
              .pretty();
    // A help that is no string does not stop the tool from running. The bare value v1 under "_"
    // arrives as the argument `first`.
    EXPECT_EQ(answer(R"({"args":{"_":["v1"],"at":2.5},"cwd":"/work/w","help":true,"id":1,"tool":"ECHO"})"),
              R"({"id":1,"images":[],"ok":true,"text":)" + JSONValue(echoed).text().toUtf8() + "}\n");
    // An args that is no object becomes an empty one and a cwd that is no string becomes none; the
    // tool still runs.
    const JSONValue noFolder = reply(R"({"args":[1],"cwd":7,"tool":"echo"})");
    EXPECT_EQ(noFolder[QStringLiteral("id")], JSONValue());
    EXPECT_EQ(*noFolder[QStringLiteral("text")].string(),
              JSONValue::object(
                  {{QStringLiteral("args"), JSONValue::Object()}, {QStringLiteral("cwd"), JSONValue()}})
                  .pretty());
}

TEST(ReplyLine, isTheWritersTextWithTheImagesInBase64)
{
    // The four bytes 89 50 4E 47 encode to iVBORw==, and an empty image keeps its place as an
    // empty string. The final true marks an error, which turns ok to false.
    const ToolResult pictures {
        QStringLiteral("two \"/\" \u00e9"), {QByteArray("\x89PNG"), QByteArray()}, true};
    // The id has an images key of its own, which must come through untouched beside the reply's
    // list.
    const JSONValue id = JSONValue::object({{QStringLiteral("images"), JSONValue::array({1})}});
    const QByteArray expected
        = JSONValue::object({{QStringLiteral("id"), id},
                             {QStringLiteral("ok"), false},
                             {QStringLiteral("text"), pictures.text},
                             {QStringLiteral("images"), JSONValue::array({"iVBORw==", ""})}})
              .text()
              .toUtf8();
    EXPECT_EQ(replyLine(id, pictures), expected + '\n');
    EXPECT_EQ(replyLine(nullptr, {}),
              QByteArray(R"({"id":null,"images":[],"ok":true,"text":""})"
                         "\n"));
}

} // namespace
