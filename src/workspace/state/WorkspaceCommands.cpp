/*
 * Moves the editor state between having a workspace attached and having none, and edits or
 * refreshes the attached one. Attaching runs set-up on disk first and only then changes
 * preferences and state, so an early return leaves the editor alone. Closing goes the other way:
 * the project is saved, then the state is emptied and the windows are switched. The attached
 * folder's URL in the workspace state is what the other commands test; without it they do nothing.
 */
#include "workspace/state/WorkspaceCommands.h"

#include "editor/commands/CaptionBarEdits.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/AppState.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/StatePointer.h"
#include "editor/state/StateShell.h"
#include "export/ExportState.h"
#include "model/Try.h"
#include "model/json/EnumNames.h"
#include "model/workspace/CanonicalPath.h"
#include "model/workspace/WorkspacePaths.h"
#include "platform/desktop/FileReveal.h"
#include "platform/files/FolderWatcher.h"
#include "platform/preferences/AppDefaults.h"
#include "platform/preferences/RecentWorkspaces.h"
#include "subtitles/WorkspaceSettings.h"
#include "workspace/WorkspaceLog.h"
#include "workspace/folder/RememberedWorkspace.h"
#include "workspace/folder/WorkspaceFolder.h"
#include "workspace/folder/WorkspaceMarker.h"
#include "workspace/projects/ProjectEntries.h"
#include "workspace/projects/ProjectSaving.h"
#include "workspace/state/WorkspaceState.h"

#include <QDir>
#include <QFileInfo>

Q_LOGGING_CATEGORY(lcWorkspace, "vistrel.workspace")

namespace {

// The settings files, in the order the watcher watches them.
QStringList settingsFiles()
{
    return {QStringLiteral("caption-styles.json"), QStringLiteral("text-styles.json"),
            QStringLiteral("transcription.json")};
}

// Assigning the new watcher drops the one for a folder attached earlier, so only the newest
// workspace's settings files are followed.
void watchSettings(AppState &state, const QString &workspace)
{
    StatePointer self(&state);
    workspaceState(state).settingsWatcher = FolderWatcher::create(
        QDir(workspace).filePath(QStringLiteral("settings")), settingsFiles(), [self] {
            // The callback can come after the state is gone, so the weak pointer is tested before
            // it is used. Captions are synced only when reloadSettings returns true.
            if (self && reloadSettings(*self))
                self->ports().media.syncStyles(*self);
        });
}

} // namespace

Result<void> useWorkspace(AppState &state, const QUrl &folder, bool remember)
{
    // Comes before any change to preferences or state, so that a folder that cannot be set up
    // costs the editor nothing.
    if (Result<void> setUp = Workspace::setUp(folder, state); !setUp)
        return setUp;
    if (remember) {
        Workspace::setUrl(folder);
        Workspace::remember(folder, AppDefaults::standard());
        // The list shown in the state is read back from the preferences after remember() has
        // changed them, which keeps the two the same.
        workspaceState(state).recentWorkspaces.set(Workspace::recent(AppDefaults::standard()));
    }
    workspaceState(state).workspaceURL.set(folder);
    const QString path = localPath(folder);
    // The styles must come from the new folder before syncStyles passes them to the project; the
    // other way round the captions would take the previous styles.
    attachSettings(state, path);
    state.ports().media.syncStyles(state);
    refreshWorkspace(state);
    watchSettings(state, path);
    return {};
}

void attachWorkspaceAtLaunch(AppState &state)
{
    const std::optional<QUrl> remembered = Workspace::url();
    // A plain file at the path passes this test too, and then it is set-up that accepts or refuses
    // it.
    if (!remembered || !QFileInfo::exists(localPath(*remembered)))
        return;
    const Result<void> attached = useWorkspace(state, *remembered, true);
    if (!attached)
        showRefusal(state,
                    Error {QStringLiteral("The workspace at %1 could not be opened: %2")
                               .arg(localPath(*remembered), attached.error().message)});
}

Result<void> closeWorkspace(AppState &state)
{
    if (!workspaceState(state).workspaceURL())
        return {};
    const std::optional<QUrl> project = documentState(state).projectURL();
    // Only a project document of a workspace is saved here. TRY returns the save's error before
    // anything below has run, so workspace and project both stay. A result of false is no error,
    // and closing goes on.
    if (project && Workspace::isProjectDocument(*project))
        TRY(WorkspaceProject::save(state));
    // Discards the open project, so it must stay after the save above.
    resetToUntitled(state);
    // The watcher goes before the settings are detached, so that an outside edit of the old folder
    // no longer asks for a reload.
    workspaceState(state).settingsWatcher.reset();
    detachSettings(state);
    workspaceState(state).workspaceURL.set(std::nullopt);
    Workspace::setUrl(std::nullopt);
    refreshWorkspace(state);
    exportState(state).lastExport.set(std::nullopt);
    workspaceState(state).recentWorkspaces.set(Workspace::recent(AppDefaults::standard()));
    if (ApplicationShell *delegate = applicationShell(state)) {
        delegate->hideProjectWindow();
        delegate->showWelcome();
    }
    return {};
}

Result<void> setWorkspaceAbout(AppState &state, const QString &about)
{
    const std::optional<QUrl> workspace = workspaceState(state).workspaceURL();
    if (!workspace)
        return {};
    const QString text = about.trimmed();
    const Result<void> written = Workspace::updateMarker(*workspace, [&](JSONValue::Object &marker) {
        // Text of blanks only, such as three spaces, has been trimmed to an empty string by now
        // and takes this branch, which returns before canvas is touched.
        if (text.isEmpty()) {
            marker.remove(QStringLiteral("about"));
            return;
        }
        marker.insert(QStringLiteral("about"), text);
        marker.insert(QStringLiteral("canvas"), rawValue(Workspace::defaultCanvas(text)));
    });
    if (!written)
        return written;
    // Reached only once the marker is written, so a failed write leaves what is shown unchanged.
    refreshWorkspace(state);
    return {};
}

void revealWorkspace(AppState &state)
{
    if (const std::optional<QUrl> workspace = workspaceState(state).workspaceURL())
        FileReveal::reveal(QDir(localPath(*workspace)).filePath(Workspace::guideName));
}

void syncGuide(AppState &state)
{
    const std::optional<QUrl> workspace = workspaceState(state).workspaceURL();
    if (!workspace)
        return;
    if (const Result<void> synced = Workspace::sync(*workspace, state); !synced)
        qCWarning(lcWorkspace, "Workspace guide not refreshed: %s", qUtf8Printable(synced.error().message));
}
