/*
 * Tests folders on disk for a library database and maps a folder to the library root it stands
 * for, with one existence test behind both functions.
 */
#include "workspace/media/LibraryLink.h"

#include "model/workspace/CanonicalPath.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool holdsDatabase(const QString &folder)
{
    return QFileInfo::exists(QDir(folder).filePath(QStringLiteral("library.db")));
}

} // namespace

namespace LibraryLink {

std::optional<QUrl> library(const QUrl &containing)
{
    // Cleaning also drops a trailing slash; with ".../originals/" left as written, fileName()
    // below would be empty and never match.
    const QString folder = QDir::cleanPath(localPath(containing));
    if (holdsDatabase(folder))
        return QUrl::fromLocalFile(folder);
    const QFileInfo info(folder);
    if (info.fileName() == QLatin1String("originals") && holdsDatabase(info.path()))
        return QUrl::fromLocalFile(info.path());
    return std::nullopt;
}

QList<QUrl> libraries(const QList<QUrl> &folders)
{
    QList<QUrl> found;
    for (const QUrl &folder : folders) {
        if (holdsDatabase(localPath(folder)))
            found.append(folder);
    }
    return found;
}

} // namespace LibraryLink
