#include "SheetState.h"

#include "AttachedServices.h"

SheetState &sheetState(const AppState &state)
{
    return attached(state).get<SheetState>([] { return std::make_unique<SheetState>(); });
}
