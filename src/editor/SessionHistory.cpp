#include "SessionHistory.h"

#include "AttachedServices.h"

SessionHistory &sessionHistory(const AppState &state)
{
    return attached(state).get<SessionHistory>([] { return std::make_unique<SessionHistory>(); });
}
