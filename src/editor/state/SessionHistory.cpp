/*
 * Hands out the history held by the state's editor units, the same object on each call.
 */
#include "editor/state/SessionHistory.h"

#include "editor/state/EditorUnits.h"

SessionHistory &sessionHistory(const AppState &state)
{
    return editorUnits(state).history;
}
