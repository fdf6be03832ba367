/*
 * Tests by canonical path prefix whether a file lies inside the workspace or a media folder.
 */
#include "MediaInPlace.h"

#include "model/WorkspacePaths.h"

namespace Workspace {

QString folderPrefix(const QUrl &folder)
{
    QString prefix = canonicalPath(folder);
    // The root folder "/" already ends in a slash; a second one would match no path.
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    return prefix;
}

bool liesUnder(const QUrl &file, const QUrl &folder)
{
    const QString path = canonicalPath(file);
    const QString prefix = folderPrefix(folder);
    // The size test keeps "/" from lying under itself, where path and prefix are equal.
    return path.size() > prefix.size() && path.startsWith(prefix);
}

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
