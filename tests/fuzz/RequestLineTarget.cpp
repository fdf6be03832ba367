// The command socket's bytes up to the tool call: cut into lines as a connection cuts them, each
// line decided as the server decides it, against a catalogue of one tool with typed parameters
// that answers with the arguments it got. Every line gets exactly one reply line, a JSON object
// with "ok" and "text" as the client reads it.
#include "FuzzTarget.h"
#include "cli/RequestDecision.h"
#include "cli/ServerConnections.h"
#include "cli/Toolbox.h"
#include "client/ClientReply.h"
#include "client/LineBuffer.h"

#include <QCoroTask>

namespace {

std::shared_ptr<const Toolbox> catalogue()
{
    JSONValue::Object properties {
        {QStringLiteral("track"), ToolSchema::prop(QStringLiteral("string"), QStringLiteral("A track."))},
        {QStringLiteral("at"), ToolSchema::time(QStringLiteral("Where."))},
        {QStringLiteral("count"), ToolSchema::prop(QStringLiteral("integer"), QStringLiteral("How many."))},
        {QStringLiteral("muted"), ToolSchema::prop(QStringLiteral("boolean"), QStringLiteral("Muted."))},
        {QStringLiteral("side"),
         ToolSchema::prop(QStringLiteral("string"), QStringLiteral("Which side."),
                          QStringList {QStringLiteral("left"), QStringLiteral("right")})},
    };
    Tool echo
        = Tool::immediate(QStringLiteral("clip_add"), QStringLiteral("Adds a clip."), std::move(properties),
                          {QStringLiteral("track")},
                          [](const ToolArgs &args) { return Result<ToolResult>(ToolResult::json(args.raw)); },
                          {QStringLiteral("track"), QStringLiteral("at")});
    return std::make_shared<const Toolbox>(QList<Tool> {std::move(echo)});
}

std::optional<QString> brokenReply(const QByteArray &reply)
{
    if (!reply.endsWith('\n') || reply.count('\n') != 1)
        return QStringLiteral("the reply is not one line: ") + QString::fromUtf8(reply.left(200));
    const Result<JSONValue> parsed = JSONValue::parse(reply.chopped(1).toStdString());
    if (!parsed || !parsed->members())
        return QStringLiteral("the reply is no JSON object: ") + QString::fromUtf8(reply.left(200));
    if (!(*parsed)[QStringLiteral("ok")].boolean() || !(*parsed)[QStringLiteral("text")].string())
        return QStringLiteral("the reply lacks \"ok\" or \"text\": ") + QString::fromUtf8(reply.left(200));
    if (!CLIClient::readReply(reply.chopped(1).toStdString()))
        return QStringLiteral("the client cannot read the reply: ") + QString::fromUtf8(reply.left(200));
    return std::nullopt;
}

} // namespace

std::optional<QString> fuzz::requestLine(const QByteArray &input)
{
    static const std::shared_ptr<const Toolbox> toolbox = catalogue();
    LineBuffer buffer {ServerConnections::maxLineBytes};
    buffer.append(std::string_view(input.constData(), static_cast<size_t>(input.size())));
    for (const std::string &line : buffer.takeLines()) {
        const QByteArray request = QByteArray::fromStdString(line);
        if (const std::optional<QString> broken
            = brokenReply(QCoro::waitFor(handleRequest(request, toolbox))))
            return broken;
    }
    return std::nullopt;
}
