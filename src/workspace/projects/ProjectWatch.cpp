/*
 * Queues the workspace save behind each due signal of the state's document.
 */
#include "workspace/projects/ProjectWatch.h"

#include "editor/state/DocumentState.h"
#include "platform/files/FolderWatcher.h"
#include "workspace/projects/ProjectSaving.h"
#include "workspace/state/WorkspaceUnits.h"

ProjectWatch::ProjectWatch(AppState &state)
{
    QObject::connect(
        &documentState(state), &DocumentState::workspaceSaveDue, &documentState(state),
        [&state] { WorkspaceProject::saveDue(state); }, Qt::QueuedConnection);
}

// Defined here because destroying the unique_ptr member needs FolderWatcher as a complete type.
ProjectWatch::~ProjectWatch() = default;

ProjectWatch &projectWatch(AppState &state)
{
    return workspaceUnits(state).watch;
}
