#pragma once

// The three files that prepare a workspace for the coding assistant driving the editor through its
// command line: the guide Vistrel.md, regenerated from the live tool catalogue; CLAUDE.md, written
// as a starter when missing and the user's ever after (StarterInstructions.h); and
// .claude/settings.json, whose permission rules let the assistant run the command line, and the
// Tessaline tool of a workspace with libraries, without asking. `Workspace::sync`
// (WorkspaceFolder.h) refreshes all three.
//
// Invariants: a file is written only when its text changes, atomically, so a second sync touches
// nothing. Of the permission file only permissions.allow is the program's, and of it only the
// rules it recognises as its own: its command line for any location of the executable, matched
// without regard to case, and the Tessaline tool's rule at any location; every other key, rule
// and element stays where it is. A permission file that exists but does not read as a JSON object
// is left as it is: rewriting it would drop the user's settings. Paths go into shell commands
// through shellWord() (ShellWords.h), so a folder's name can never add a command.
//
// Threads: main thread; the guide's catalogue is built over the editor state.
//
// Failure: a write that fails, and a .claude folder that cannot be made, return the system's
// reason; files written before stay written.

#include "model/Result.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace Workspace {

inline const QString assistantSettingsPath = QStringLiteral(".claude/settings.json");

// The command that runs the program, with its links resolved, or the one put in its place: the
// running executable, or for the editor the `vistrel` command beside it.
QString executable();
// Puts another executable in place of the running one; none restores it.
void replaceExecutable(const std::optional<QString> &path);

// The executable as a shell word followed by " cli": the start of every command-line call.
QString invocation(const QString &executable);

// The guide: what the workspace holds, how to run commands, the libraries' section, the commands
// section `commandsHelp`, and the editor's how-to last, without a final newline. Its version is the
// application's, or "dev" when it has none.
QString guide(const QString &commandsHelp, const QString &executable, const QList<QUrl> &libraries,
              const std::optional<QString> &libraryTool);

// Keeps the program's permission rules in the workspace's .claude/settings.json: the command-line
// rule for `executable`, and with a tool the tool's rule, appended after the user's rules.
Result<void> syncSettings(const QUrl &workspace, const QString &executable,
                          const std::optional<QString> &libraryTool);

} // namespace Workspace
