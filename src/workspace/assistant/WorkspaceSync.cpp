// Refreshing a workspace's generated files: the guide, the starter CLAUDE.md and the permission
// rules.
#include "editor/state/AppState.h"
#include "model/workspace/CanonicalPath.h"
#include "workspace/assistant/AssistantFiles.h"
#include "workspace/assistant/StarterInstructions.h"
#include "workspace/folder/ObjectFiles.h"
#include "workspace/folder/WorkspaceFolder.h"
#include "workspace/folder/WorkspaceMarker.h"
#include "workspace/media/LibraryLink.h"

#include <QDir>
#include <QFileInfo>

namespace {

Result<void> writeStarterWhenMissing(const QUrl &workspace)
{
    const QString path = QDir(localPath(workspace)).filePath(Workspace::assistantInstructionsName);
    // Whatever is already there is the user's, so it is left alone.
    if (Workspace::occupied(path))
        return {};
    // Cleaned first, since a trailing slash would make the file name, and so the heading, empty.
    const QString name = QFileInfo(QDir::cleanPath(localPath(workspace))).fileName();
    return Workspace::writeWhenChanged(path,
                                       Workspace::starterClaude(name, Workspace::about(workspace)).toUtf8());
}

QString commandsHelp(AppState &state)
{
    return state.ports().program.toolCommandsHelp(state);
}

} // namespace

namespace Workspace {

Result<void> sync(const QUrl &workspace, AppState &state)
{
    return sync(workspace, state, LibraryLink::tool());
}

// Writes the guide, then the starter, then the permission rules, stopping at the first failure.
// The tool is a parameter, so a caller can supply one or none instead of the one
// LibraryLink::tool() finds.
Result<void> sync(const QUrl &workspace, AppState &state, const std::optional<QString> &libraryTool)
{
    const QString folder = localPath(workspace);
    // Checked before anything is written, so a missing workspace gives a clear message.
    if (!QFileInfo(folder).isDir())
        return Error {QStringLiteral("The workspace folder %1 is missing.").arg(folder)};
    const QList<QUrl> libraries = LibraryLink::libraries(mediaFolders(workspace));
    const QString text = guide(commandsHelp(state), executable(), libraries, libraryTool);
    if (Result<void> written = writeWhenChanged(QDir(folder).filePath(guideName), text.toUtf8()); !written)
        return written;
    if (Result<void> written = writeStarterWhenMissing(workspace); !written)
        return written;
    // With no libraries the tool is withheld, which also removes a rule left from when there were
    // some.
    return syncSettings(workspace, executable(), libraries.isEmpty() ? std::nullopt : libraryTool);
}

} // namespace Workspace
