/*
 * Turns the stored list of recent workspaces into what the start view shows, and judges folders
 * met on disk or in a drop. The filtered list comes first: its size feeds the box height and its
 * emptiness decides who answers Return. The subtitle takes presence as an argument and does not
 * ask the disk itself.
 */
#include "workspace/windows/WelcomeRules.h"

#include "model/workspace/CanonicalPath.h"
#include "platform/preferences/RecentWorkspaces.h"
#include "workspace/folder/ShownPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace Welcome {

QList<QUrl> shownRecentWorkspaces(const QList<QUrl> &stored)
{
    QList<QUrl> shown;
    QSet<QString> seen;
    for (const QUrl &folder : stored) {
        // Cleaned before the comparison, so "/a/b/" and "/a/./b" count as one folder and the
        // earlier entry keeps its place.
        const QString path = QDir::cleanPath(localPath(folder));
        if (path.isEmpty() || seen.contains(path))
            continue;
        seen.insert(path);
        shown.append(QUrl::fromLocalFile(path));
        if (shown.size() == Workspace::recentCapacity)
            break;
    }
    return shown;
}

int recentBoxHeight(qsizetype entries)
{
    // Three rows give 44 * 3 + 40 = 172; five would give 260 and are held at 220.
    return static_cast<int>(
        std::min<qsizetype>(recentRowHeight * entries + recentBoxChrome, recentBoxMaximum));
}

ReturnOwner returnOwner(const QList<QUrl> &shown)
{
    return shown.isEmpty() ? ReturnOwner::newWorkspace : ReturnOwner::openLatest;
}

bool isPresentFolder(const QUrl &folder)
{
    const QFileInfo info(localPath(folder));
    return info.isAbsolute() && info.isDir();
}

QString recentSubtitle(const QUrl &folder, bool present)
{
    const QString path = QDir::cleanPath(localPath(folder));
    if (!present)
        return QStringLiteral("Not found at ") + Workspace::shownPath(path);
    return Workspace::shownPath(QFileInfo(path).path());
}

std::optional<QUrl> droppedWorkspaceFolder(const QList<QUrl> &items)
{
    // Emptiness is tested first because first() needs an element.
    if (items.isEmpty() || !items.first().isLocalFile() || !isPresentFolder(items.first()))
        return std::nullopt;
    return items.first();
}

} // namespace Welcome
