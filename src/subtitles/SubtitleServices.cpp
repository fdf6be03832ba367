#include "SubtitleServices.h"

#include "TranscriptionSettings.h"
#include "editor/AttachedServices.h"

TranscriptionSettings &transcription(const AppState &state)
{
    return attached(state).get<TranscriptionSettings>(
        [] { return std::make_unique<TranscriptionSettings>(); });
}
