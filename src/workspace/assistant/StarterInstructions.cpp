/*
 * Composes the starter text from the workspace's name and its optional description; it writes no
 * file, leaving that to the caller.
 */
#include "workspace/assistant/StarterInstructions.h"

#include "workspace/folder/WorkspaceFolder.h"

namespace Workspace {

QString starterClaude(const QString &name, const std::optional<QString> &about)
{
    QString text = QStringLiteral("# ") + name
        + QStringLiteral("\n\nThis folder is a Vistrel video workspace. @") + guideName
        + QStringLiteral(" explains the editor's command line, how\n")
        + QStringLiteral("projects are built, and how to check your work. Read it before editing.\n");
    // Without a description the line is left out entirely.
    if (about)
        text += QStringLiteral("\nWhat gets made here: ") + *about + QLatin1Char('\n');
    return text;
}

} // namespace Workspace
