/*
 * Saves the project whenever the document state signals that a workspace save is due. The queued
 * connection runs the save from the event loop, after the signalling code has returned.
 */
#include "ProjectWatch.h"

#include "ProjectSaving.h"
#include "editor/AttachedServices.h"
#include "editor/DocumentState.h"
#include "platform/FolderWatcher.h"

ProjectWatch::ProjectWatch(AppState &state)
{
    QObject::connect(
        &documentState(state), &DocumentState::workspaceSaveDue, &documentState(state),
        [&state] { WorkspaceProject::saveShowingRefusal(state); }, Qt::QueuedConnection);
}

ProjectWatch::~ProjectWatch() = default;

ProjectWatch &projectWatch(AppState &state)
{
    return attached(state).at<ProjectWatch>();
}
