/*
 * Tells a project document by the last and third-last components of its path, so
 * projects/Film/project.json passes at any depth.
 */
#include "WorkspacePaths.h"

#include <QStringList>

bool Workspace::isProjectDocument(const QUrl &fileURL)
{
    const QStringList components = localPath(fileURL).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return components.size() >= 3 && components.last() == QLatin1String("project.json")
        && components[components.size() - 3] == QLatin1String("projects");
}
