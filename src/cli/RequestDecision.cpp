#include "RequestDecision.h"

#include "Toolbox.h"
#include "model/JsonWriter.h"

namespace {

constexpr qsizetype quotedCharacters = 80;

// The start of a line for a message: `count` characters, never half of a surrogate pair.
QString opening(const QByteArray &line, qsizetype count)
{
    const QString text = QString::fromUtf8(line);
    if (text.size() <= count)
        return text;
    return text.left(text[count - 1].isHighSurrogate() ? count - 1 : count);
}

QByteArray helpReply(const JSONValue &id, const QString &name, const Toolbox &toolbox)
{
    if (name.isEmpty()) {
        const QString text = QStringLiteral("Commands (run `cli help <command>` for options):\n") + toolbox.helpIndex();
        return replyLine(id, {text, {}, false}, &toolbox);
    }
    if (const Tool *tool = toolbox.find(name))
        return replyLine(id, {Toolbox::help(*tool), {}, false});
    return replyLine(id, ToolResult::failure(QStringLiteral("Unknown command %1.").arg(name)));
}

} // namespace

QCoro::Task<QByteArray> handleRequest(QByteArray line, std::shared_ptr<const Toolbox> toolbox)
{
    const Result<JSONValue> parsed = JSONValue::parse(std::string_view(line.constData(), line.size()));
    if (!parsed || !parsed->members()) {
        co_return replyLine(nullptr,
            ToolResult::failure(QStringLiteral("Not a JSON request: ") + opening(line, quotedCharacters)));
    }
    const JSONValue &request = *parsed;
    const JSONValue &id = request[QStringLiteral("id")];
    if (const QString *help = request[QStringLiteral("help")].string())
        co_return helpReply(id, *help, *toolbox);
    const QString *tool = request[QStringLiteral("tool")].string();
    if (!tool)
        co_return replyLine(id, ToolResult::failure(QStringLiteral("A request needs a \"tool\" (or \"help\").")));

    std::optional<QUrl> cwd;
    if (const QString *folder = request[QStringLiteral("cwd")].string())
        cwd = QUrl::fromLocalFile(*folder);
    const ToolResult result = co_await toolbox->call(*tool, request[QStringLiteral("args")], std::move(cwd));
    co_return replyLine(id, result);
}

QByteArray replyLine(const JSONValue &id, const ToolResult &result, const Toolbox *index)
{
    JSONValue::Object reply = *result.json().members();
    reply.insert(QStringLiteral("id"), id);
    if (index) {
        JSONValue::Array tools;
        for (const Tool &tool : index->tools())
            tools.append(tool.descriptor());
        reply.insert(QStringLiteral("tools"), std::move(tools));
    }
    const std::optional<std::string> text = writeJson(reply);
    QByteArray line = text ? QByteArray::fromStdString(*text) : QByteArrayLiteral("null");
    line.append('\n');
    return line;
}
