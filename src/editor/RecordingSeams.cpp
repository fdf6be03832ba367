/*
 * Clears the countdown value, while the two recording calls take the state and do nothing.
 */
#include "RecordingSeams.h"

#include "AppState.h"

void cancelCountdown(AppState &state)
{
    state.countdown.set(std::nullopt);
}

void stopRecording(AppState &state)
{
    Q_UNUSED(state)
}

void toggleRecording(AppState &state)
{
    Q_UNUSED(state)
}
