/*
 * Builds tool answers, tool declarations and the schema objects inside them. The ToolSchema
 * builders return the JSON a tool keeps in its properties; descriptor() sends that unchanged under
 * "params", and Tool::check reads the same "type", "enum" and "maxLength" keys before a call runs.
 * A key changed here therefore changes both the help and what is enforced.
 */
#include "Tool.h"

ToolResult ToolResult::json(const JSONValue &value, const std::optional<QString> &note)
{
    QString text = note ? *note + QLatin1Char('\n') : QString();
    text += value.pretty();
    return {text, {}, false};
}

QString Tool::dashedName() const
{
    return QString(name).replace(QLatin1Char('_'), QLatin1Char('-'));
}

JSONValue Tool::descriptor() const
{
    JSONValue::Array names;
    for (const QString &name : required)
        names.append(name);
    return JSONValue::object({{QStringLiteral("name"), name},
                              {QStringLiteral("description"), description},
                              {QStringLiteral("params"), properties},
                              {QStringLiteral("required"), std::move(names)}});
}

Tool Tool::leavingProject(Tool tool)
{
    tool.changesProject = false;
    return tool;
}

Tool Tool::immediate(QString name, QString description, JSONValue::Object properties, QStringList required,
                     std::function<Result<ToolResult>(const ToolArgs &)> answer, QStringList positional)
{
    // Initializers follow the field order, the last being an empty `run` that is set below.
    // changesProject keeps its default of true, so a tool that only reads goes through
    // leavingProject() as well.
    Tool tool {std::move(name),     std::move(description), std::move(properties),
               std::move(required), std::move(positional),  {}};
    // The coroutine's frame holds its own `args`, but `answer` lives in the closure, so the Tool
    // must outlive the task.
    tool.run = [answer = std::move(answer)](ToolArgs args) -> QCoro::Task<Result<ToolResult>> {
        co_return answer(args);
    };
    return tool;
}

namespace ToolSchema {

JSONValue prop(const QString &type, const QString &description, const std::optional<QStringList> &values)
{
    JSONValue::Object schema {{QStringLiteral("type"), type}, {QStringLiteral("description"), description}};
    if (values) {
        JSONValue::Array allowed;
        for (const QString &value : *values)
            allowed.append(value);
        schema.insert(QStringLiteral("enum"), std::move(allowed));
    }
    return schema;
}

JSONValue string(const QString &description)
{
    return prop(QStringLiteral("string"), description);
}

JSONValue number(const QString &description)
{
    return prop(QStringLiteral("number"), description);
}

JSONValue flag(const QString &description)
{
    return prop(QStringLiteral("boolean"), description);
}

JSONValue time(const QString &description)
{
    // With an array under "type", declaredType() finds no single name, so the table checks no
    // syntax here.
    return JSONValue::object(
        {{QStringLiteral("description"),
          description + QStringLiteral(" Seconds (4.5), m:ss.ss, \"end\" or \"playhead\".")},
         {QStringLiteral("type"), JSONValue::array({QStringLiteral("number"), QStringLiteral("string")})}});
}

JSONValue text(const QString &description, qsizetype maxLength)
{
    // Tool::check compares this with the trimmed text's size in UTF-16 units, so an emoji may
    // count as two.
    return JSONValue::object({{QStringLiteral("type"), QStringLiteral("string")},
                              {QStringLiteral("description"), description},
                              {QStringLiteral("maxLength"), double(maxLength)}});
}

} // namespace ToolSchema
