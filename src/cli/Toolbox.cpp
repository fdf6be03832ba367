#include "Toolbox.h"

#include "RefusalSentence.h"
#include "ToolFamilies.h"

#include "editor/files/OpenOrder.h"
#include "editor/files/ProjectQuestions.h"
#include "editor/state/StatePointer.h"

#include <QStringList>

namespace {

constexpr qsizetype indexNameWidth = 18;

// A tool sent while a project opens runs on the opened project, never on the one it replaces.
QCoro::Task<Result<ToolResult>> runAfterOpens(StatePointer state, Tool::Run run, ToolArgs args)
{
    co_await afterOpens(*state);
    if (!state)
        co_return Error {QStringLiteral("The editor closed before the command ran.")};
    QCoro::Task<Result<ToolResult>> running = run(std::move(args));
    co_return co_await std::move(running);
}

// A tool that changes the project, refused while the window waits on a question whose answer may
// put another project in its place: the answer would drop the change after the tool reported it.
QCoro::Task<Result<ToolResult>> runUnlessAsked(StatePointer state, Tool::Run run, QString name, ToolArgs args)
{
    if (const std::optional<QString> question = waitingProjectQuestion(*state))
        co_return Error {QStringLiteral("The editor is asking “%1” in its window, and the answer may "
                                        "replace the open project. Answer it there (`app-show` brings "
                                        "the window forward), then run %2 again.")
                             .arg(*question, name)};
    QCoro::Task<Result<ToolResult>> running = run(std::move(args));
    co_return co_await std::move(running);
}

QList<Tool> catalogue(AppState &state)
{
    QList<Tool> tools;
    for (auto family : {ToolFamilies::readTools, ToolFamilies::projectTools, ToolFamilies::templateTools,
                        ToolFamilies::trackTools, ToolFamilies::clipTools, ToolFamilies::textTools,
                        ToolFamilies::captionTools, ToolFamilies::viewTools})
        tools += family(state);
    for (Tool &tool : tools) {
        const StatePointer self(&state);
        if (tool.changesProject) {
            tool.run = [self, run = std::move(tool.run), name = tool.dashedName()](ToolArgs args) {
                return runUnlessAsked(self, run, name, std::move(args));
            };
        }
        tool.run = [self, run = std::move(tool.run)](ToolArgs args) {
            return runAfterOpens(self, run, std::move(args));
        };
    }
    return tools;
}

// The index line's sentence: the text before the first "." that ends a sentence, one followed by
// white space or the end, so that "an .mp4 file" or "1.5 s" stays whole. Empty pieces before it
// (leading periods) are skipped; without such a period the description is used whole.
QString firstSentence(const QString &description)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < description.size(); ++i) {
        const bool endsSentence = description[i] == QLatin1Char('.')
            && (i + 1 == description.size() || description[i + 1].isSpace());
        if (!endsSentence)
            continue;
        if (i > start)
            return description.mid(start, i - start);
        start = i + 1;
    }
    return description.mid(start);
}

// The named values of a call with the positional values assigned: each candidate name (required,
// then positional) without a named value takes the next one. Values left over refuse the call.
Result<ToolArgs> assignArguments(const Tool &tool, const JSONValue &arguments, std::optional<QUrl> cwd)
{
    JSONValue::Object named = arguments.members() ? *arguments.members() : JSONValue::Object();
    const JSONValue positional = named.take(QStringLiteral("_"));
    if (const JSONValue::Array *values = positional.elements()) {
        qsizetype next = 0;
        for (const QString &candidate : tool.required + tool.positional) {
            if (next == values->size())
                break;
            if (!named.contains(candidate))
                named.insert(candidate, values->at(next++));
        }
        if (next < values->size()) {
            QStringList rest;
            for (qsizetype i = next; i < values->size(); ++i)
                rest.append(values->at(i).text());
            return Error {QStringLiteral("Too many values for %1: %2. Run `cli help %1`.")
                              .arg(tool.dashedName(), rest.join(QLatin1Char(' ')))};
        }
    }
    return ToolArgs {std::move(named), std::move(cwd)};
}

// The value form of a help line: the enum's texts, else the type or types, else "string".
QString valueForm(const JSONValue &schema)
{
    const auto texts = [](const JSONValue &list) {
        QStringList found;
        for (const JSONValue &element : *list.elements()) {
            if (const QString *text = element.string())
                found.append(*text);
        }
        return found.join(QLatin1Char('|'));
    };
    if (schema["enum"].elements())
        return texts(schema["enum"]);
    if (const QString *type = schema["type"].string())
        return *type;
    if (schema["type"].elements())
        return texts(schema["type"]);
    return QStringLiteral("string");
}

QString parameterLine(const Tool &tool, const QString &name)
{
    const JSONValue &schema = tool.properties.value(name);
    QString line = QStringLiteral("  --%1 <%2>").arg(name, valueForm(schema));
    if (tool.required.contains(name))
        line += QLatin1String(" (required)");
    line += QLatin1String("  ");
    if (const QString *description = schema["description"].string())
        line += *description;
    return line;
}

} // namespace

Toolbox::Toolbox(AppState &state)
    : m_tools(catalogue(state))
{
}

Toolbox::Toolbox(QList<Tool> tools)
    : m_tools(std::move(tools))
{
}

const Tool *Toolbox::find(const QString &name) const
{
    const QString wanted = QString(name).replace(QLatin1Char('-'), QLatin1Char('_')).toLower();
    for (const Tool &tool : m_tools) {
        if (tool.name == wanted)
            return &tool;
    }
    return nullptr;
}

QCoro::Task<ToolResult> Toolbox::call(QString name, JSONValue arguments, std::optional<QUrl> cwd) const
{
    const Tool *tool = find(name);
    if (!tool)
        co_return ToolResult::failure(
            QStringLiteral("Unknown command %1. Run `cli help` for the list.").arg(name));
    Result<ToolArgs> args = assignArguments(*tool, arguments, std::move(cwd));
    if (!args)
        co_return ToolResult::failure(args.error().message);
    if (const Result<void> declared = tool->check(*args); !declared)
        co_return ToolResult::failure(declared.error().message);
    Result<ToolResult> outcome = co_await tool->run(std::move(args).value());
    if (!outcome)
        co_return ToolResult::failure(commandLineSentence(outcome.error()));
    co_return std::move(outcome).value();
}

std::optional<QString> Toolbox::questionNotice(const AppState &state)
{
    const std::optional<QString> question = waitingProjectQuestion(state);
    if (!question)
        return std::nullopt;
    return QStringLiteral("The editor is asking “%1” in its window. Until it is answered there, tools "
                          "that change the project are refused.")
        .arg(*question);
}

QString Toolbox::helpIndex() const
{
    QStringList lines;
    for (const Tool &tool : m_tools)
        lines.append(QStringLiteral("  %1 %2").arg(
            tool.dashedName().leftJustified(indexNameWidth, QLatin1Char(' '), true),
            firstSentence(tool.description)));
    return lines.join(QLatin1Char('\n'));
}

QString Toolbox::commandsHelp() const
{
    QStringList helps;
    for (const Tool &tool : m_tools)
        helps.append(help(tool));
    return helps.join(QLatin1String("\n\n"));
}

QString Toolbox::help(const Tool &tool)
{
    QStringList names = tool.required + tool.positional;
    for (auto property = tool.properties.cbegin(); property != tool.properties.cend(); ++property) {
        if (!names.contains(property.key()))
            names.append(property.key());
    }
    QStringList lines {QStringLiteral("%1: %2").arg(tool.dashedName(), tool.description)};
    for (const QString &name : names) {
        if (tool.properties.contains(name))
            lines.append(parameterLine(tool, name));
    }
    return lines.join(QLatin1Char('\n'));
}
