#pragma once

// The imports of one editor state still under way: the files accepted by the import commands
// (media/ImportCommands.h) that have not yet landed or failed.
//
// One of the editor's units of a state (EditorUnits.h): made after the state, gone before it.
//
// Threads: main thread, like the state.

#include "platform/Observed.h"

class AppState;

struct ImportState
{
    Observed<qint64> importsInFlight {0};
};

ImportState &importState(const AppState &state);
