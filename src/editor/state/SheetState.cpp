/*
 * Looks the sheets up in the editor's units, which have to be made before the first call.
 */
#include "editor/state/SheetState.h"

#include "editor/state/EditorUnits.h"

SheetState &sheetState(const AppState &state)
{
    return editorUnits(state).sheets;
}
