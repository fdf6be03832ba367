#include "SubtitleServices.h"

#include "TranscriptionSettings.h"
#include "editor/AppState.h"
#include "editor/AttachedServices.h"

TranscriptionSettings &transcription(const AppState &state)
{
    return state.attached().get<TranscriptionSettings>(
        [] { return std::make_unique<TranscriptionSettings>(); });
}
