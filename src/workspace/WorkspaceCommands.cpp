/*
 * Attaches a workspace folder to the editor, at launch or on request, and refreshes the
 * assistant's guide. useWorkspace() sets the folder up, records it, loads its settings and values
 * into the state, and then watches the settings files so that later edits reach the styles. Launch
 * goes through the same path and turns a failure into an alert.
 */
#include "WorkspaceCommands.h"

#include "RememberedWorkspace.h"
#include "WorkspaceFolder.h"
#include "WorkspaceState.h"
#include "editor/AppState.h"
#include "editor/CaptionBarEdits.h"
#include "model/CanonicalPath.h"
#include "platform/AppDefaults.h"
#include "platform/FolderWatcher.h"
#include "platform/RecentWorkspaces.h"
#include "subtitles/WorkspaceSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcWorkspace, "vistrel.workspace")

namespace {

// The settings files, in the order the watcher watches them.
QStringList settingsFiles()
{
    // Plain names, relative to the settings folder given to the watcher.
    return {QStringLiteral("caption-styles.json"), QStringLiteral("text-styles.json"),
            QStringLiteral("transcription.json")};
}

void watchSettings(AppState &state, const QString &workspace)
{
    // The callback can outlive the state, so it holds a guarded pointer and tests it on each run.
    QPointer<AppState> self(&state);
    state.settingsWatcher = FolderWatcher::create(QDir(workspace).filePath(QStringLiteral("settings")),
                                                  settingsFiles(), [self] {
                                                      // Styles are synced again only when reloadSettings()
                                                      // returns true.
                                                      if (self && reloadSettings(*self))
                                                          syncStyles(*self);
                                                  });
}

} // namespace

Result<void> useWorkspace(AppState &state, const QUrl &folder, bool remember)
{
    // Set-up comes first: when it fails, neither the preferences nor the state's workspace has
    // been changed here.
    if (Result<void> setUp = Workspace::setUp(folder, state); !setUp)
        return setUp;
    // Without remember the folder is attached for this session, and this function leaves the
    // preferences alone.
    if (remember) {
        Workspace::setUrl(folder);
        Workspace::remember(folder, AppDefaults::standard());
        state.recentWorkspaces.set(Workspace::recent(AppDefaults::standard()));
    }
    state.workspaceURL.set(folder);
    const QString path = localPath(folder);
    attachSettings(state, path);
    syncStyles(state);
    refreshWorkspace(state);
    // Watching starts last, once the settings have been loaded and the styles synced; the
    // assignment replaces the watcher of a workspace attached before.
    watchSettings(state, path);
    return {};
}

void attachWorkspaceAtLaunch(AppState &state)
{
    const std::optional<QUrl> remembered = Workspace::url();
    // A remembered folder that is gone is passed over without an alert, and set-up is not run on
    // the missing path.
    if (!remembered || !QFileInfo::exists(localPath(*remembered)))
        return;
    const Result<void> attached = useWorkspace(state, *remembered, true);
    if (!attached)
        state.errorMessage.set(QStringLiteral("The workspace at %1 could not be opened: %2")
                                   .arg(localPath(*remembered), attached.error().message));
}

void syncGuide(AppState &state)
{
    const std::optional<QUrl> workspace = state.workspaceURL();
    if (!workspace)
        return;
    // A failure is only logged: the guide is secondary, and the workspace stays attached.
    if (const Result<void> synced = Workspace::sync(*workspace, state); !synced)
        qCWarning(lcWorkspace, "Workspace guide not refreshed: %s", qUtf8Printable(synced.error().message));
}
