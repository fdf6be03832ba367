/*
 * Builds the editor's units for one state and hands out references into them. Each accessor finds
 * the struct through editorUnits() and returns one part of it, so even a const state gives a
 * reference that can be written through.
 */
#include "editor/EditorUnits.h"

EditorUnits::EditorUnits(AppState &state)
    : listing(state, &StateUnits::editor, *this)
    , autosave(state)
{
}

// The accessors of the units, each declared with its unit's type.

ViewerState &viewerState(const AppState &state)
{
    return editorUnits(state).viewer;
}

SheetState &sheetState(const AppState &state)
{
    return editorUnits(state).sheets;
}

ImportState &importState(const AppState &state)
{
    return editorUnits(state).imports;
}

ProjectFileState &projectFileState(const AppState &state)
{
    return editorUnits(state).projectFile;
}

SessionHistory &sessionHistory(const AppState &state)
{
    return editorUnits(state).history;
}

QTimer &autosaveTimer(const AppState &state)
{
    return editorUnits(state).autosave.timer;
}
