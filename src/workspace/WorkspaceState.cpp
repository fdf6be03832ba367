#include "WorkspaceState.h"

#include "ProjectEntries.h"
#include "WorkspaceMarker.h"
#include "editor/AppState.h"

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

WorkspaceState::~WorkspaceState() = default;

WorkspaceState &workspaceState(const AppState &state)
{
    return state.attached().get<WorkspaceState>([] { return std::make_unique<WorkspaceState>(); });
}

void refreshWorkspace(AppState &state)
{
    const std::optional<QUrl> workspace = workspaceState(state).workspaceURL();
    if (!workspace) {
        workspaceState(state).workspaceProjects.set({});
        workspaceState(state).mediaFolders.set({});
        workspaceState(state).workspaceAbout.set(std::nullopt);
        workspaceState(state).workspaceCanvas.set(AspectPreset::portrait);
        workspaceState(state).seenHints.set({});
        workspaceState(state).hadVideos.set(false);
        return;
    }
    workspaceState(state).workspaceProjects.set(Workspace::entries(*workspace));
    workspaceState(state).mediaFolders.set(Workspace::mediaFolders(*workspace));
    workspaceState(state).workspaceAbout.set(Workspace::about(*workspace));
    workspaceState(state).workspaceCanvas.set(Workspace::canvas(*workspace));
    workspaceState(state).seenHints.set(Workspace::seen(*workspace));
    workspaceState(state).hadVideos.set(Workspace::hadVideos(*workspace));
}

void markSeen(AppState &state, const QString &hint)
{
    if (workspaceState(state).seenHints().contains(hint))
        return;
    QSet<QString> hints = workspaceState(state).seenHints();
    hints.insert(hint);
    workspaceState(state).seenHints.set(hints);
    const std::optional<QUrl> workspace = workspaceState(state).workspaceURL();
    if (!workspace)
        return;
    QStringList sorted(hints.begin(), hints.end());
    std::sort(sorted.begin(), sorted.end());
    JSONValue::Array seen;
    for (const QString &name : sorted)
        seen.append(name);
    // A failed write is no loss: the hint is recorded in memory until the next refresh.
    (void)Workspace::updateMarker(
        *workspace, [&](JSONValue::Object &object) { object.insert(QStringLiteral("seen"), seen); });
}
