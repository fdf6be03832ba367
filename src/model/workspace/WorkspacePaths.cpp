/*
 * Answers path questions by comparing whole components or canonical prefixes.
 */
#include "model/workspace/WorkspacePaths.h"

#include <QStringList>

bool Workspace::isProjectDocument(const QUrl &fileURL)
{
    // For /w/projects/Film/project.json the third component from the end is "projects"; the size
    // test keeps that index from going negative.
    const QStringList components = localPath(fileURL).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return components.size() >= 3 && components.last() == QLatin1String("project.json")
        && components[components.size() - 3] == QLatin1String("projects");
}

QString Workspace::folderPrefix(const QUrl &folder)
{
    QString prefix = canonicalPath(folder);
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    return prefix;
}

bool Workspace::liesUnder(const QUrl &file, const QUrl &folder)
{
    const QString path = canonicalPath(file);
    const QString prefix = folderPrefix(folder);
    // The size test matters for the root, whose path equals its own prefix "/".
    return path.size() > prefix.size() && path.startsWith(prefix);
}
