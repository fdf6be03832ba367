#include "ImportState.h"

#include "AttachedServices.h"

ImportState &importState(const AppState &state)
{
    return attached(state).get<ImportState>([] { return std::make_unique<ImportState>(); });
}
