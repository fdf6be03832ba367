#pragma once

// The workspace's units of an editor state, the last its owner makes (app/Session.h): its values
// (WorkspaceState.h), then the open project's watch (ProjectWatch.h), which ties the state's
// debounced save to the workspace project's. Each is reached through its accessor
// (workspaceState(), projectWatch()).
//
// Threads: main thread, like the state.

#include "editor/state/StateUnits.h"
#include "workspace/projects/ProjectWatch.h"
#include "workspace/state/WorkspaceState.h"

struct WorkspaceUnits
{
    explicit WorkspaceUnits(AppState &state);

    UnitsListing<WorkspaceUnits> listing;
    WorkspaceState values;
    ProjectWatch watch;
};
