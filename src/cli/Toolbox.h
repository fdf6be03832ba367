#pragma once

// The tool catalogue: the editor-side vocabulary of the command line. One table of tools in a fixed
// order drives everything the command line knows about them: dispatching a call by name, assigning
// positional values to parameter names, the help index, each tool's help text and the guide's
// commands section. The program's catalogue concatenates the eight families (ToolFamilies.h) over
// one editor state; tests and benchmarks build one from a list of their own.
//
// Invariants: the table never changes after construction; names are unique, lower case, with
// underscores. A call names a tool in any letter case, with hyphens or underscores.
//
// Threads: main thread, where the editor state lives. A tool that waits suspends only its own
// call: other calls run meanwhile and see the state as the earlier ones left it.
//
// Failure: dispatch never fails by itself. An unknown name, too many positional values or a tool's
// Error become a result with isError set and the sentence as its text. The catalogue must outlive
// the calls it starts.

#include "Tool.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

class AppState;

class Toolbox
{
public:
    // The program's catalogue over the editor state, which must outlive it.
    explicit Toolbox(AppState &state);
    // A catalogue of the given tools, in the given order.
    explicit Toolbox(QList<Tool> tools);

    const QList<Tool> &tools() const { return m_tools; }

    // The first tool whose name equals `name` with "-" read as "_" and lower-cased; none else.
    const Tool *find(const QString &name) const;

    // Runs the named tool with `arguments` (an object whose "_" array holds positional values)
    // and the working folder.
    QCoro::Task<ToolResult> call(QString name, JSONValue arguments, std::optional<QUrl> cwd) const;

    // One line per tool: two spaces, the dashed name padded or cut to 18 characters, a space and
    // the description's first sentence. No trailing newline.
    QString helpIndex() const;
    // The help text of every tool in catalogue order, separated by blank lines: the commands
    // section of the workspace guide.
    QString commandsHelp() const;

    // The first line "<dashed-name>: <description>", then one line per parameter.
    static QString help(const Tool &tool);

private:
    QList<Tool> m_tools;
};
