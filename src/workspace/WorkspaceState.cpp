#include "WorkspaceState.h"

#include "ProjectEntries.h"
#include "WorkspaceMarker.h"
#include "editor/AppState.h"

#include <QStringList>

#include <algorithm>

void refreshWorkspace(AppState &state)
{
    const std::optional<QUrl> workspace = state.workspaceURL();
    if (!workspace) {
        state.workspaceProjects.set({});
        state.mediaFolders.set({});
        state.workspaceAbout.set(std::nullopt);
        state.workspaceCanvas.set(AspectPreset::portrait);
        state.seenHints.set({});
        state.hadVideos.set(false);
        return;
    }
    state.workspaceProjects.set(Workspace::entries(*workspace));
    state.mediaFolders.set(Workspace::mediaFolders(*workspace));
    state.workspaceAbout.set(Workspace::about(*workspace));
    state.workspaceCanvas.set(Workspace::canvas(*workspace));
    state.seenHints.set(Workspace::seen(*workspace));
    state.hadVideos.set(Workspace::hadVideos(*workspace));
}

void markSeen(AppState &state, const QString &hint)
{
    if (state.seenHints().contains(hint))
        return;
    QSet<QString> hints = state.seenHints();
    hints.insert(hint);
    state.seenHints.set(hints);
    const std::optional<QUrl> workspace = state.workspaceURL();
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
