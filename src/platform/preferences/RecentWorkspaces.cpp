/*
 * Keeps the folder list in whichever settings object the caller passes, with no state of its own.
 * remember() and forget() drop entries by cleaned path, then write the whole list back.
 */
#include "platform/preferences/RecentWorkspaces.h"

#include "model/workspace/CanonicalPath.h"

#include <QDir>
#include <QSettings>
#include <QStringList>

namespace {

const QString kRecent = QStringLiteral("workspace.recent");
const QString kLegacyRecent = QStringLiteral("library.recent");

QStringList storedPaths(const QSettings &defaults)
{
    return defaults.value(kRecent).toStringList();
}

// A hand-edited list may write a folder with a trailing "/" or "./": it is still that folder.
void removePath(QStringList &paths, const QString &path)
{
    // Only the stored side is cleaned, so `path` must already be in that form: a stored "/a/b/"
    // matches "/a/b".
    paths.removeIf([&path](const QString &stored) { return QDir::cleanPath(stored) == path; });
}

} // namespace

namespace Workspace {

QList<QUrl> recent(const QSettings &defaults)
{
    // Tests for the key, not for entries: a list that forget() emptied still counts as present, so
    // the old key's folders do not come back.
    const QString key = defaults.contains(kRecent) ? kRecent : kLegacyRecent;
    QList<QUrl> folders;
    for (const QString &path : defaults.value(key).toStringList())
        folders.append(QUrl::fromLocalFile(path));
    return folders;
}

void remember(const QUrl &folder, QSettings &defaults)
{
    const QString path = standardizedPath(folder);
    QStringList paths = storedPaths(defaults);
    removePath(paths, path);
    paths.prepend(path);
    defaults.setValue(kRecent, paths.mid(0, recentCapacity));
}

void forget(const QUrl &folder, QSettings &defaults)
{
    QStringList paths = storedPaths(defaults);
    removePath(paths, standardizedPath(folder));
    defaults.setValue(kRecent, paths);
}

} // namespace Workspace
