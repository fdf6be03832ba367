#include "SubtitleState.h"

#include "editor/AttachedServices.h"

SubtitleState &subtitleState(const AppState &state)
{
    return attached(state).get<SubtitleState>([] { return std::make_unique<SubtitleState>(); });
}
