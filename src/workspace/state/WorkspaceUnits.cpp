/*
 * Builds the listing before the values and the watch, so it is also destroyed after them.
 */
#include "workspace/state/WorkspaceUnits.h"

WorkspaceUnits::WorkspaceUnits(AppState &state)
    : listing(state, &StateUnits::workspace, *this)
    , watch(state)
{
}
