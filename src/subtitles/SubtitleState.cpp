#include "SubtitleState.h"

#include "editor/state/AttachedServices.h"

SubtitleState &subtitleState(const AppState &state)
{
    return attached(state).at<SubtitleState>();
}
