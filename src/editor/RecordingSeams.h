#pragma once

// The voiceover recording services a reset and the Clip menu call. No countdown or recording can
// start before recording arrives, so there is nothing to stop or toggle; the countdown value is
// cleared all the same.

class AppState;

void cancelCountdown(AppState &state);
void stopRecording(AppState &state);
// Starts a voiceover on the active track, or stops the one recording.
void toggleRecording(AppState &state);
