/*
 * Decides whether a file can stay where it is, trying the workspace folder first and then each
 * media folder until one holds it.
 */
#include "workspace/media/MediaInPlace.h"

namespace Workspace {

bool isReferenced(const QUrl &file, const QUrl &workspace, const QList<QUrl> &mediaFolders)
{
    if (liesUnder(file, workspace))
        return true;
    for (const QUrl &folder : mediaFolders) {
        if (liesUnder(file, folder))
            return true;
    }
    return false;
}

} // namespace Workspace
