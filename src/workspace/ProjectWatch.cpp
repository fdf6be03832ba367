#include "ProjectWatch.h"

#include "ProjectSaving.h"
#include "editor/AppState.h"
#include "editor/AttachedServices.h"
#include "platform/FolderWatcher.h"

ProjectWatch::ProjectWatch(AppState &state)
{
    QObject::connect(
        &state, &AppState::workspaceSaveDue, &state,
        [&state] { WorkspaceProject::saveShowingRefusal(state); }, Qt::QueuedConnection);
}

ProjectWatch::~ProjectWatch() = default;

ProjectWatch &projectWatch(AppState &state)
{
    return attached(state).get<ProjectWatch>([&state] { return std::make_unique<ProjectWatch>(state); });
}
