/*
 * Refuses a save path that lies under a media folder. The folders are gathered anew on each call,
 * the workspace port's first, then the open project's own, and the first one containing the path
 * is named in the error.
 */
#include "editor/files/SaveLocations.h"

#include "editor/files/ProjectFiles.h"
#include "editor/ports/EditorPorts.h"
#include "editor/state/AppState.h"
#include "model/Result.h"
#include "model/workspace/WorkspacePaths.h"

#include <QDir>
#include <QFileInfo>

namespace {

QList<QUrl> mediaFolders(const AppState &state)
{
    QList<QUrl> folders = state.ports().workspace.mediaFolders(state);
    if (const std::optional<QUrl> project = projectFolder(state))
        folders.append(QUrl::fromLocalFile(QDir(localPath(*project)).filePath(QStringLiteral("media"))));
    return folders;
}

} // namespace

Result<void> outsideMediaFolders(const AppState &state, const QString &path)
{
    const QUrl target = QUrl::fromLocalFile(path);
    for (const QUrl &folder : mediaFolders(state)) {
        if (Workspace::liesUnder(target, folder)) {
            // cleanPath drops a trailing slash, which would leave fileName() empty: "/work/media/"
            // becomes "/work/media" and is named "media".
            const QString name = QFileInfo(QDir::cleanPath(localPath(folder))).fileName();
            return Error {QStringLiteral("“%1” is a media folder, where the videos’ source files are kept. "
                                         "Choose another place to save.")
                              .arg(name)};
        }
    }
    return {};
}
