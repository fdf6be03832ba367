#include "SubtitleState.h"

#include "editor/AttachedServices.h"

SubtitleState &subtitleState(const AppState &state)
{
    return attached(state).at<SubtitleState>();
}
