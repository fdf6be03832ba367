#include "SubtitleServices.h"

#include "SubtitleState.h"
#include "TranscriptionSettings.h"
#include "editor/state/AttachedServices.h"

void makeSubtitleUnits(AppState &state)
{
    attached(state).add(std::make_unique<SubtitleState>());
    attached(state).add(std::make_unique<TranscriptionSettings>());
}

TranscriptionSettings &transcription(const AppState &state)
{
    return attached(state).at<TranscriptionSettings>();
}
