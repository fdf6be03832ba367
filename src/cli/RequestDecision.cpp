#include "RequestDecision.h"

#include "Toolbox.h"
#include "model/json/JsonWriter.h"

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
        const QString text
            = QStringLiteral("Commands (run `cli help <command>` for options):\n") + toolbox.helpIndex();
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
        co_return replyLine(
            nullptr,
            ToolResult::failure(QStringLiteral("Not a JSON request: ") + opening(line, quotedCharacters)));
    }
    const JSONValue &request = *parsed;
    const JSONValue &id = request[QStringLiteral("id")];
    if (const QString *help = request[QStringLiteral("help")].string())
        co_return helpReply(id, *help, *toolbox);
    const QString *tool = request[QStringLiteral("tool")].string();
    if (!tool)
        co_return replyLine(id,
                            ToolResult::failure(QStringLiteral("A request needs a \"tool\" (or \"help\").")));

    std::optional<QUrl> cwd;
    if (const QString *folder = request[QStringLiteral("cwd")].string())
        cwd = QUrl::fromLocalFile(*folder);
    const ToolResult result = co_await toolbox->call(*tool, request[QStringLiteral("args")], std::move(cwd));
    co_return replyLine(id, result);
}

QByteArray replyLine(const JSONValue &id, const ToolResult &result, const Toolbox *index)
{
    // The writer puts "id" before "images" and "images" before the other keys, so the line is its
    // text of {"id"} and of the rest around the images, which go in as the Base64 text they are:
    // a picture of many megabytes is never turned into a JSON string and back.
    JSONValue::Object rest {{QStringLiteral("ok"), !result.isError}, {QStringLiteral("text"), result.text}};
    if (index) {
        JSONValue::Array tools;
        for (const Tool &tool : index->tools())
            tools.append(tool.descriptor());
        rest.insert(QStringLiteral("tools"), std::move(tools));
    }
    const JsonWriteOptions protocol {.nonFinite = NonFinite::null};
    const std::string head = writeJson(JSONValue::object({{QStringLiteral("id"), id}}), protocol).value();
    const std::string tail = writeJson(rest, protocol).value();

    qsizetype size = static_cast<qsizetype>(head.size() + tail.size()) + 16;
    for (const QByteArray &image : result.images)
        size += (image.size() + 2) / 3 * 4 + 3;
    QByteArray line;
    line.reserve(size);
    line.append(head.data(), static_cast<qsizetype>(head.size()) - 1);
    line.append(",\"images\":[");
    for (qsizetype i = 0; i < result.images.size(); ++i) {
        line.append(i == 0 ? "\"" : ",\"");
        line.append(result.images[i].toBase64());
        line.append('"');
    }
    line.append("],");
    line.append(tail.data() + 1, static_cast<qsizetype>(tail.size()) - 1);
    line.append('\n');
    return line;
}
