#include "SubtitleState.h"

#include "editor/AppState.h"
#include "editor/AttachedServices.h"

SubtitleState &subtitleState(const AppState &state)
{
    return state.attached().get<SubtitleState>([] { return std::make_unique<SubtitleState>(); });
}
