/*
 * Construction hands listing the state, its subtitles member and this object.
 */
#include "SubtitleUnits.h"

SubtitleUnits::SubtitleUnits(AppState &state)
    : listing(state, &StateUnits::subtitles, *this)
{
}
