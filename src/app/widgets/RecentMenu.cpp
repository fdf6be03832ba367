#include "MenuContents.h"
#include "MenuItems.h"
#include "editor/ProjectFiles.h"
#include "editor/SessionHistory.h"
#include "editor/StatePointer.h"
#include "model/WorkspacePaths.h"
#include "platform/RecentDocuments.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

// The file name without its last extension ("a.b.vsl" is "a.b"), or for a workspace video, whose
// document is always project.json, its folder's name; an ampersand stays an ampersand instead of
// marking a mnemonic.
QString entryTitle(const QUrl &url)
{
    const QFileInfo file(url.toLocalFile());
    QString title = Workspace::isProjectDocument(url) ? file.dir().dirName() : file.completeBaseName();
    return title.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A document that has gone is opened like any other: the open says why it failed.
QCoro::Task<> openRecent(StatePointer state, QUrl url)
{
    if (state && co_await confirmDiscardingChanges(*state) && state)
        openProject(*state, url);
}

void clearRecent(AppState &state)
{
    RecentDocuments::clear();
    sessionHistory(state).recentProjects.set(RecentDocuments::urls());
}

void rebuild(QMenu &menu, AppState &state)
{
    menu.clear();
    for (const QUrl &url : sessionHistory(state).recentProjects())
        addItem(menu, entryTitle(url), {}, [&state, url] { Async::detach(openRecent(&state, url)); });
    if (!sessionHistory(state).recentProjects().isEmpty())
        menu.addSeparator();
    QAction *clear = addItem(menu, QStringLiteral("Clear Menu"), {}, [&state] { clearRecent(state); });
    clear->setEnabled(!sessionHistory(state).recentProjects().isEmpty());
}

} // namespace

void fillRecentMenu(QMenu &menu, AppState &state)
{
    rebuild(menu, state);
    QObject::connect(&sessionHistory(state).recentProjects, &ObservedSignals::changed, &menu,
                     [&menu, &state] { rebuild(menu, state); });
}
