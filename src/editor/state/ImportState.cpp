#include "editor/state/ImportState.h"

#include "editor/state/AttachedServices.h"

ImportState &importState(const AppState &state)
{
    return attached(state).at<ImportState>();
}
