#include "workspace/projects/ProjectWatch.h"

#include "editor/state/AttachedServices.h"
#include "editor/state/DocumentState.h"
#include "platform/FolderWatcher.h"
#include "workspace/projects/ProjectSaving.h"

ProjectWatch::ProjectWatch(AppState &state)
{
    QObject::connect(
        &documentState(state), &DocumentState::workspaceSaveDue, &documentState(state),
        [&state] { WorkspaceProject::saveDue(state); }, Qt::QueuedConnection);
}

ProjectWatch::~ProjectWatch() = default;

ProjectWatch &projectWatch(AppState &state)
{
    return attached(state).at<ProjectWatch>();
}
