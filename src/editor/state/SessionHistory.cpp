#include "editor/state/SessionHistory.h"

#include "editor/state/AttachedServices.h"

SessionHistory &sessionHistory(const AppState &state)
{
    return attached(state).at<SessionHistory>();
}
