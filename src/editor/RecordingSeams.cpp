// The voiceover recording services a reset calls. No countdown or recording can start before
// recording arrives, so there is nothing to stop; the countdown value is cleared all the same.

#include "AppState.h"

void AppState::cancelCountdown()
{
    countdown.set(std::nullopt);
}

void AppState::stopRecording() { }
