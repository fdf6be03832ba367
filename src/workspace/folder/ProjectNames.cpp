/*
 * Replaces separators before trimming, so "/" alone ends as "-" and not as "Untitled".
 */
#include "workspace/folder/ProjectNames.h"

namespace Workspace {

QString cleanName(const QString &proposed)
{
    QString name = proposed;
    name.replace(QLatin1Char('/'), QLatin1Char('-'))
        .replace(QLatin1Char(':'), QLatin1Char('-'))
        .replace(QChar(0), QLatin1Char('-'));
    name = name.trimmed();
    // Trimming after each dot uncovers the next: ". .a" becomes ".a", then "a".
    while (name.startsWith(QLatin1Char('.')))
        name = name.mid(1).trimmed();
    return name.isEmpty() ? QStringLiteral("Untitled") : name;
}

} // namespace Workspace
