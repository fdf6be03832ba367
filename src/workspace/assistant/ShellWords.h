#pragma once

// Paths written into the shell commands of the assistant's files: the guide's command lines and
// the permission rules, which approve every command that starts with the text written. A path
// must therefore read back as itself and run nothing, whatever the user named a folder.
//
// A path of safe characters (letters, digits and "/._-+,:@%=") stays bare; one holding none of
// "$", "`", '"', "\", "!" or a line break goes in double quotes; any other in single quotes, each
// "'" written '\''.

#include <QString>

namespace Workspace {

QString shellWord(const QString &path);

} // namespace Workspace
