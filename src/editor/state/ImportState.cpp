/*
 * Finds the imports through the state's directory of units, which must already list the editor's.
 */
#include "editor/state/ImportState.h"

#include "editor/state/EditorUnits.h"

ImportState &importState(const AppState &state)
{
    return editorUnits(state).imports;
}
