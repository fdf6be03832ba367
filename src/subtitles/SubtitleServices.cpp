/*
 * Reaches the transcription settings through the SubtitleUnits of the given state.
 */
#include "SubtitleServices.h"

#include "SubtitleUnits.h"

TranscriptionSettings &transcription(const AppState &state)
{
    return subtitleUnits(state).transcription;
}
