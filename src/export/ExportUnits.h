#pragma once

// The export's units of an editor state, made by its owner after the timeline's (app/Session.h):
// its values (ExportState.h), then the exporter, which runs one export at a time and starts no
// thread before the first. Each is reached through its accessor (exportState(), exporter()).
//
// Threads: main thread, like the state.

#include "ExportState.h"
#include "editor/state/StateUnits.h"
#include "render/export/Exporter.h"

struct ExportUnits
{
    explicit ExportUnits(AppState &state);

    UnitsListing<ExportUnits> listing;
    ExportState values;
    Exporter exporter;
};
