#include "app/widgets/menus/MenuContents.h"
#include "app/widgets/menus/MenuItems.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/SessionHistory.h"
#include "editor/state/StatePointer.h"
#include "editor/state/StateShell.h"
#include "model/workspace/WorkspacePaths.h"
#include "platform/preferences/RecentDocuments.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

namespace {

// The file name without its last extension ("a.b.vsl" is "a.b"), or for a workspace video, whose
// document is always project.json, its folder's name.
QString entryName(const QUrl &url)
{
    const QFileInfo file(url.toLocalFile());
    return Workspace::isProjectDocument(url) ? file.dir().dirName() : file.completeBaseName();
}

// Where the entry lies, home written as "~": the folder of a document, the workspace of a video.
QString entryPlace(const QUrl &url)
{
    QDir folder = QFileInfo(url.toLocalFile()).dir();
    if (Workspace::isProjectDocument(url)) {
        folder.cdUp();
        folder.cdUp();
    }
    const QString path = QDir::cleanPath(folder.absolutePath());
    const QString home = QDir::homePath();
    if (path == home || path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

// The entry's name, followed by its place when another entry has the same name, so twins can be
// told apart; an ampersand stays an ampersand instead of marking a mnemonic.
QString entryTitle(const QUrl &url, const QList<QUrl> &entries)
{
    const QString name = entryName(url);
    const bool twin
        = std::ranges::count_if(entries, [&](const QUrl &other) { return entryName(other) == name; }) > 1;
    QString title = twin ? name + QStringLiteral(" — ") + entryPlace(url) : name;
    return title.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A document that has gone is opened like any other: the open says why it failed. One that opens
// comes to the front in the project window.
QCoro::Task<> openRecent(StatePointer state, QUrl url)
{
    if (state && co_await confirmDiscardingChanges(*state) && state)
        openProject(*state, url, [state] {
            if (state)
                bringUpProjectWindow(*state);
        });
}

// Entries whose file went while the editor was not looking (moved, deleted) leave the list before
// it shows.
void dropMissing(AppState &state)
{
    RecentDocuments::forgetMissing();
    sessionHistory(state).recentProjects.set(RecentDocuments::urls());
}

void clearRecent(AppState &state)
{
    RecentDocuments::clear();
    sessionHistory(state).recentProjects.set(RecentDocuments::urls());
}

void rebuild(QMenu &menu, AppState &state)
{
    menu.clear();
    const QList<QUrl> entries = sessionHistory(state).recentProjects();
    for (const QUrl &url : entries)
        addItem(menu, entryTitle(url, entries), {},
                [&state, url] { Async::detach(openRecent(&state, url)); });
    if (!sessionHistory(state).recentProjects().isEmpty())
        menu.addSeparator();
    QAction *clear = addItem(menu, QStringLiteral("Clear Menu"), {}, [&state] { clearRecent(state); });
    clear->setEnabled(!sessionHistory(state).recentProjects().isEmpty());
}

} // namespace

void fillRecentMenu(QMenu &menu, AppState &state)
{
    rebuild(menu, state);
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&state] { dropMissing(state); });
    QObject::connect(&sessionHistory(state).recentProjects, &ObservedSignals::changed, &menu,
                     [&menu, &state] { rebuild(menu, state); });
}
