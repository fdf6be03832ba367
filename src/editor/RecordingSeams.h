#pragma once

// The voiceover recording services a reset calls. No countdown or recording can start before
// recording arrives, so there is nothing to stop; the countdown value is cleared all the same.

class AppState;

void cancelCountdown(AppState &state);
void stopRecording(AppState &state);
