#include "editor/state/SheetState.h"

#include "editor/state/AttachedServices.h"

SheetState &sheetState(const AppState &state)
{
    return attached(state).at<SheetState>();
}
