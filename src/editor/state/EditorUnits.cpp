/*
 * Puts these units in the editor slot of the state's directory and gives autosave the same state.
 */
#include "editor/state/EditorUnits.h"

EditorUnits::EditorUnits(AppState &state)
    : listing(state, &StateUnits::editor, *this)
    , autosave(state)
{
}
