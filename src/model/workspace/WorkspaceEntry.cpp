#include "model/workspace/WorkspaceEntry.h"

#include "model/workspace/CanonicalPath.h"

#include <QDir>
#include <QFileInfo>

namespace Workspace {

std::optional<QUrl> Entry::thumbnail() const
{
    const QString path = QDir(localPath(folder)).filePath(QStringLiteral("thumbnail.png"));
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return QUrl::fromLocalFile(path);
}

QDateTime distantPast()
{
    // Fixed in UTC, so the moment does not shift with the local time zone.
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

} // namespace Workspace
