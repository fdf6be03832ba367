/*
 * Fetches the session history from the services attached to the state.
 */
#include "SessionHistory.h"

#include "AttachedServices.h"

SessionHistory &sessionHistory(const AppState &state)
{
    return attached(state).at<SessionHistory>();
}
