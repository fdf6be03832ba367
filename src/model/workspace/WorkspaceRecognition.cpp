/*
 * Passes a folder's local path, in the file system's encoding, to the shared marker check, with
 * "." for an empty path.
 */
#include "model/workspace/WorkspaceRecognition.h"

#include "model/workspace/CanonicalPath.h"

#include <QFile>

namespace Workspace {

bool isWorkspace(const QUrl &folder)
{
    const QString path = localPath(folder);
    return WorkspaceMarkers::isWorkspace(path.isEmpty() ? std::string(".")
                                                        : QFile::encodeName(path).toStdString());
}

} // namespace Workspace
