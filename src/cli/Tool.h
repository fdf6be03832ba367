#pragma once

// One entry of the tool catalogue and the values of one call: a tool declares its name, its help
// text and its parameters as data, the way the help index, each tool's help and the guide's
// commands section read them, and runs as a coroutine on the main thread. A tool never throws: a
// user mistake or a refused operation is an Error holding the sentences the caller sees.

#include "ToolArgs.h"
#include "model/Result.h"
#include "model/json/JSONValue.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

// The outcome of a call: the answer's text, PNG files, and whether the call failed.
struct ToolResult
{
    QString text;
    QList<QByteArray> images;
    bool isError = false;

    // A data answer: the note and a line break when there is a note, then the pretty JSON.
    static ToolResult json(const JSONValue &value, const std::optional<QString> &note = std::nullopt);
    static ToolResult failure(const QString &message) { return {message, {}, true}; }
};

struct Tool
{
    // Lower case with underscores: "clip_add".
    QString name;
    // The help text; its first sentence is the index line.
    QString description;
    // Parameter name to its schema: "type", "description", and optionally "enum" and "items".
    JSONValue::Object properties;
    // The names positional values fill, in order: the required ones, then the others.
    QStringList required;
    QStringList positional;
    // Runs on the main thread and may wait. The catalogue outlives every call it starts, so the
    // function's captures do too.
    using Run = std::function<QCoro::Task<Result<ToolResult>>(ToolArgs)>;
    Run run;
    // Parameters whose words the table leaves to the tool: a canvas's "enum" lists the usual words
    // of a wider set ("portrait", "square"), and a caption position is read only after the style
    // of the same call has been applied.
    QStringList openEnums = {};
    // Whether a call changes the open project: what it holds, its file, its playhead or selection,
    // or which project is open. Such a call is refused while the editor's window waits on a
    // question whose answer may put another project in its place (ProjectQuestions.h); the others
    // (reading or rendering it, files elsewhere, the workspace's folders, the window) go on.
    bool changesProject = true;

    // The name as the command line spells it: "clip-add".
    QString dashedName() const;

    // The call's named values (positional ones already named) against the declaration, in this
    // order: a name the tool does not declare ("Unknown option --volumee for clip-set. Run `cli
    // help clip-set`."), a required one absent or blank ("clip is required."), a value that is not
    // of the declared type, number (or integer), boolean or array of numbers ("volume must be a
    // number."), a word outside the declared "enum", in any case ("kind must be video, audio or
    // text.").
    Result<void> check(const ToolArgs &args) const;

    // {"name", "description", "params", "required"}: what the help index sends of a tool.
    JSONValue descriptor() const;

    // `tool` declared as one that leaves the open project as it is (changesProject false).
    static Tool leavingProject(Tool tool);

    // A tool that answers without waiting, so that it sees the state whole.
    static Tool immediate(QString name, QString description, JSONValue::Object properties,
                          QStringList required, std::function<Result<ToolResult>(const ToolArgs &)> answer,
                          QStringList positional = {});
};

// Schema builders for the tools' parameter declarations.
namespace ToolSchema {

// {"type": type, "description": description}, with "enum" when values are given.
JSONValue prop(const QString &type, const QString &description,
               const std::optional<QStringList> &values = std::nullopt);

// A string, number or boolean parameter.
JSONValue string(const QString &description);
JSONValue number(const QString &description);
JSONValue flag(const QString &description);

// A time parameter: number or string, its description followed by the accepted time forms.
JSONValue time(const QString &description);

// A string parameter of at most `maxLength` characters (TextLengths.h), which the table enforces.
JSONValue text(const QString &description, qsizetype maxLength);

} // namespace ToolSchema
