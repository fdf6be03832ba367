#pragma once

// The workspace folder's path rules. A workspace keeps each project in projects/<name>/, whose
// project.json the editor saves by itself; every other document is a loose file.

#include <QDir>
#include <QFileInfo>
#include <QUrl>

struct Workspace
{
    // True for a file named project.json whose folder lies directly inside a folder named
    // projects. Looks at the path only, never at the disk.
    static bool isProjectDocument(const QUrl &url)
    {
        const QString path = QDir::cleanPath(url.path());
        const QFileInfo file(path);
        const QFileInfo folder(file.path());
        return file.fileName() == QLatin1String("project.json")
            && QFileInfo(folder.path()).fileName() == QLatin1String("projects");
    }
};
