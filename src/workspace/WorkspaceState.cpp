/*
 * Holds the editor's copy of the attached workspace and brings it up to date from the disk.
 * refreshWorkspace() replaces the copied values as a whole, while markSeen() changes one of them
 * in memory first and then writes it to the marker. Both find the values through workspaceState().
 */
#include "WorkspaceState.h"

#include "ProjectEntries.h"
#include "WorkspaceMarker.h"

#include "editor/AttachedServices.h"
#include "platform/AppDefaults.h"
#include "platform/FolderWatcher.h"
#include "platform/RecentWorkspaces.h"

#include <QStringList>

#include <algorithm>

WorkspaceState::WorkspaceState()
    : recentWorkspaces(Workspace::recent(AppDefaults::standard()))
{
}

// Defined here, where FolderWatcher is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
WorkspaceState::~WorkspaceState() = default;

WorkspaceState &workspaceState(const AppState &state)
{
    // The factory runs on first use. The state is const but the values are not, so a caller with a
    // const state can still change them.
    return attached(state).get<WorkspaceState>([] { return std::make_unique<WorkspaceState>(); });
}

void refreshWorkspace(AppState &state)
{
    WorkspaceState &values = workspaceState(state);
    const std::optional<QUrl> workspace = values.workspaceURL();
    // Clears every value that the lines below would read, so nothing of a closed workspace
    // lingers. The recent workspaces and the sheet flags are left as they are.
    if (!workspace) {
        values.workspaceProjects.set({});
        values.mediaFolders.set({});
        values.workspaceAbout.set(std::nullopt);
        values.workspaceCanvas.set(AspectPreset::portrait);
        values.seenHints.set({});
        values.hadVideos.set(false);
        return;
    }
    values.workspaceProjects.set(Workspace::entries(*workspace));
    values.mediaFolders.set(Workspace::mediaFolders(*workspace));
    values.workspaceAbout.set(Workspace::about(*workspace));
    values.workspaceCanvas.set(Workspace::canvas(*workspace));
    values.seenHints.set(Workspace::seen(*workspace));
    values.hadVideos.set(Workspace::hadVideos(*workspace));
}

void markSeen(AppState &state, const QString &hint)
{
    WorkspaceState &values = workspaceState(state);
    if (values.seenHints().contains(hint))
        return;
    // The set is copied, extended and set as a whole, so the change goes through Observed.
    QSet<QString> hints = values.seenHints();
    hints.insert(hint);
    values.seenHints.set(hints);
    const std::optional<QUrl> workspace = values.workspaceURL();
    if (!workspace)
        return;
    // QSet has no fixed order; sorting keeps the marker's list the same for the same hints, so
    // {"b", "a"} is written as "a", "b".
    QStringList sorted(hints.begin(), hints.end());
    std::sort(sorted.begin(), sorted.end());
    JSONValue::Array seen;
    for (const QString &name : sorted)
        seen.append(name);
    // A failed write is no loss: the hint is recorded in memory until the next refresh.
    (void)Workspace::updateMarker(
        *workspace, [&](JSONValue::Object &object) { object.insert(QStringLiteral("seen"), seen); });
}
