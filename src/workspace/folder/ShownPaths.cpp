/*
 * Cleans both paths before comparing them as text, so a trailing slash in either does not hide a
 * match.
 */
#include "workspace/folder/ShownPaths.h"

#include <QDir>

namespace Workspace {

QString shownPath(const QString &path)
{
    const QString cleaned = QDir::cleanPath(path);
    const QString home = QDir::cleanPath(QDir::homePath());
    // With "/" as home, the root folder itself would read as "~".
    if (home == QStringLiteral("/") || !cleaned.startsWith(home))
        return cleaned;
    // The size test comes first and keeps at() within the text.
    if (cleaned.size() == home.size() || cleaned.at(home.size()) == QLatin1Char('/'))
        return QStringLiteral("~") + cleaned.mid(home.size());
    return cleaned;
}

} // namespace Workspace
