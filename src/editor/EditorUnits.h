#pragma once

// The editor's own units of one state, the first its owner makes after the state (Session.h in
// src/app): the viewer's values, the open sheets, the imports, the project file, what earlier runs
// left, and the autosave timer, which ticks only once start-up starts it. Each is reached through
// its accessor (viewerState(), sheetState(), ...), defined beside this struct, never through it.
//
// Threads: main thread, like the state.

#include "editor/files/Autosave.h"
#include "editor/state/ImportState.h"
#include "editor/state/ProjectFileState.h"
#include "editor/state/SessionHistory.h"
#include "editor/state/SheetState.h"
#include "editor/state/StateUnits.h"
#include "editor/state/ViewerState.h"

struct EditorUnits
{
    explicit EditorUnits(AppState &state);

    UnitsListing<EditorUnits> listing;
    ViewerState viewer;
    SheetState sheets;
    ImportState imports;
    ProjectFileState projectFile;
    SessionHistory history;
    AutosaveTimer autosave;
};
