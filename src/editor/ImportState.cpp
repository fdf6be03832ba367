/*
 * Looks up the import state among the services attached to a state.
 */
#include "ImportState.h"

#include "AttachedServices.h"

ImportState &importState(const AppState &state)
{
    return attached(state).at<ImportState>();
}
