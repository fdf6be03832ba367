/*
 * Probes the folder for each marker name in turn and answers at the first that exists, even as a
 * directory.
 */
#include "WorkspaceRecognition.h"

#include "CanonicalPath.h"

#include <QDir>
#include <QFileInfo>

namespace Workspace {

bool isWorkspace(const QUrl &folder)
{
    const QDir dir(localPath(folder));
    for (const QString &name : {markerName, legacyMarkerName, guideName}) {
        if (QFileInfo::exists(dir.filePath(name)))
            return true;
    }
    return false;
}

} // namespace Workspace
