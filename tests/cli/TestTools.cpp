/*
 * Builds the small tools that tests put in a catalogue. `tool()` wraps a plain function in a
 * coroutine, and the echo, count, big and image builders all go through it; the waiting tool
 * writes its own coroutine because it has to suspend. Counters and the gate are held by reference,
 * so they belong to the test and must outlive the tool and its runs.
 */
#include "TestTools.h"

#include <QCoroSignal>

Tool tool(const QString &name, const QString &description,
          std::function<Result<ToolResult>(const ToolArgs &)> answer, QStringList required,
          QStringList positional, JSONValue::Object properties)
{
    // The struct takes the properties before the two name lists, unlike the parameters here. Both
    // lists are QStringList, so swapping them would still compile.
    Tool made {name, description, std::move(properties), std::move(required), std::move(positional), {}};
    made.run = [answer = std::move(answer)](ToolArgs args) -> QCoro::Task<Result<ToolResult>> {
        co_return answer(args);
    };
    return made;
}

namespace {

JSONValue text(const QString &description)
{
    return ToolSchema::prop(QStringLiteral("string"), description);
}

} // namespace

JSONValue::Object sizeParameters()
{
    return {{QStringLiteral("count"), ToolSchema::prop(QStringLiteral("number"), QStringLiteral("Images."))},
            {QStringLiteral("bytes"), ToolSchema::prop(QStringLiteral("number"), QStringLiteral("Size."))}};
}

Tool echoTool()
{
    return tool(
        QStringLiteral("echo"), QStringLiteral("Says back what it got."),
        [](const ToolArgs &args) {
            const JSONValue cwd = args.cwd ? JSONValue(args.cwd->toLocalFile()) : JSONValue();
            // The raw object goes back whole, so a test sees the names and value kinds that
            // arrived, declared or not.
            return ToolResult::json(
                JSONValue::object({{QStringLiteral("args"), args.raw}, {QStringLiteral("cwd"), cwd}}));
        },
        {}, {QStringLiteral("first"), QStringLiteral("second")},
        {{QStringLiteral("first"), text(QStringLiteral("A value."))},
         {QStringLiteral("second"), text(QStringLiteral("Another."))},
         {QStringLiteral("at"), ToolSchema::time(QStringLiteral("A time."))},
         {QStringLiteral("play"), ToolSchema::prop(QStringLiteral("boolean"), QStringLiteral("A flag."))},
         {QStringLiteral("out"), text(QStringLiteral("Not the client's here."))},
         {QStringLiteral("level"), text(QStringLiteral("A word."))}});
}

Tool waitTool(Gate &gate)
{
    Tool made {QStringLiteral("wait"), QStringLiteral("Waits for the test."), {}, {}, {}, {}};
    made.run = [&gate](ToolArgs) -> QCoro::Task<Result<ToolResult>> {
        // The signal is not remembered: the gate must be opened after the run has reached this
        // line, or the tool waits for the next opening.
        co_await qCoro(&gate, &Gate::opened);
        co_return ToolResult {QStringLiteral("waited"), {}, false};
    };
    return made;
}

Tool countTool(int &calls)
{
    return tool(QStringLiteral("count"), QStringLiteral("Counts its calls."), [&calls](const ToolArgs &) {
        ++calls;
        return ToolResult {QString::number(calls), {}, false};
    });
}

Tool bigTool(int &calls)
{
    return tool(
        QStringLiteral("big"), QStringLiteral("A long answer."),
        [&calls](const ToolArgs &args) {
            ++calls;
            // Without a usable number the size is 0 and the answer empty; a fraction is cut off.
            const auto size
                = static_cast<qsizetype>(args.raw[QStringLiteral("bytes")].doubleValue().value_or(0));
            return ToolResult {QString(size, QLatin1Char('b')), {}, false};
        },
        {}, {}, sizeParameters());
}

Tool imageTool(const QString &name)
{
    return tool(
        name, QStringLiteral("Makes images."),
        [](const ToolArgs &args) {
            // A count of 0 or less skips the loop and gives a result without images.
            const int count = static_cast<int>(args.raw[QStringLiteral("count")].doubleValue().value_or(1));
            const auto bytes
                = static_cast<qsizetype>(args.raw[QStringLiteral("bytes")].doubleValue().value_or(0));
            ToolResult result;
            for (int i = 1; i <= count; ++i)
                result.images.append(bytes > 0 ? QByteArray(bytes, 'x')
                                               : QByteArray("image ") + QByteArray::number(i));
            return result;
        },
        {}, {}, sizeParameters());
}
