/*
 * Reaches the subtitle values through the SubtitleUnits of the given state.
 */
#include "SubtitleState.h"

#include "SubtitleUnits.h"

SubtitleState &subtitleState(const AppState &state)
{
    return subtitleUnits(state).values;
}
