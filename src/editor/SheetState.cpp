/*
 * Fetches the sheet state from the services attached to the state.
 */
#include "SheetState.h"

#include "AttachedServices.h"

SheetState &sheetState(const AppState &state)
{
    return attached(state).at<SheetState>();
}
