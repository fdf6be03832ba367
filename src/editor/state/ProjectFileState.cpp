/*
 * Reads the file record out of the editor's units, so it can be reached only while they live.
 */
#include "editor/state/ProjectFileState.h"

#include "editor/state/EditorUnits.h"

ProjectFileState &projectFileState(const AppState &state)
{
    return editorUnits(state).projectFile;
}
