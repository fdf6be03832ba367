/*
 * Turns file URLs into local paths in three strengths: as named, cleaned as text, or canonical
 * with links resolved. The canonical form makes the path absolute, removes dot components,
 * resolves links on the part that exists and finally cuts the /private prefix.
 */
#include "model/workspace/CanonicalPath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// Removes "." and ".." as written, before any link is followed; ".." at the root stays at the root.
QStringList standardComponents(const QString &absolutePath)
{
    QStringList components;
    for (const QString &part : absolutePath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!components.isEmpty())
                components.removeLast();
            continue;
        }
        components.append(part);
    }
    return components;
}

QString joined(const QString &folder, const QStringList &rest)
{
    if (rest.isEmpty())
        return folder;
    // A folder of "/" already ends in the separator; adding another would give "//name".
    const QString separator = folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return folder + separator + rest.join(QLatin1Char('/'));
}

// Resolves the links of the longest prefix that exists and appends the components after it.
QString resolvingLinks(const QStringList &components)
{
    // Tries the whole path first and drops one component at a time. If /a/b exists but /a/b/c/d
    // does not, the third try resolves /a/b and c/d is appended.
    for (qsizetype kept = components.size(); kept > 0; --kept) {
        const QString prefix = QLatin1Char('/') + components.first(kept).join(QLatin1Char('/'));
        // The result is empty for a path that does not exist, which sends the loop to the next
        // shorter prefix.
        const QString resolved = QFileInfo(prefix).canonicalFilePath();
        if (!resolved.isEmpty())
            return joined(resolved, components.sliced(kept));
    }
    return joined(QStringLiteral("/"), components);
}

} // namespace

QString localPath(const QUrl &fileURL)
{
    return fileURL.isLocalFile() ? fileURL.toLocalFile() : fileURL.path(QUrl::FullyDecoded);
}

QString standardizedPath(const QUrl &fileURL)
{
    return QDir::cleanPath(localPath(fileURL));
}

QString canonicalPath(const QUrl &fileURL)
{
    QString path = localPath(fileURL);
    // A relative path is taken from the process's current folder, so its canonical form depends on
    // that folder at the time of the call.
    if (!path.startsWith(QLatin1Char('/')))
        path = QDir::currentPath() + QLatin1Char('/') + path;
    QString canonical = resolvingLinks(standardComponents(path));
    // Done after resolving, since following a link can itself lead into /private. Removing 8
    // characters leaves the next slash: /private/var/x becomes /var/x.
    if (canonical.startsWith(QLatin1String("/private/")))
        canonical.remove(0, 8);
    return canonical;
}
