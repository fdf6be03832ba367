/*
 * Keeps the chosen microphone in step with the preferences, refreshes the inputs when the sheet
 * opens, and reaches the values, recorder and meter through the state's units.
 */
#include "RecordingState.h"

#include "RecordingUnits.h"
#include "editor/state/TestRun.h"
#include "platform/preferences/AppDefaults.h"
#include "viewer/AudioInputs.h"

namespace {

const QString kInputKey = QStringLiteral("voiceover.inputUID");

} // namespace

RecordingState::RecordingState()
    : voiceoverInputUID(AppDefaults::store().value(kInputKey).toString())
{
    // Connected after the stored value is loaded, so loading does not write it back. The handlers
    // capture `this`, so the struct must stay where it was built.
    QObject::connect(&voiceoverInputUID, &ObservedSignals::assigned, &voiceoverInputUID, [this] {
        if (!isTesting())
            AppDefaults::store().setValue(kInputKey, voiceoverInputUID());
    });
    // Connected before any view: the sheet that opens with the prompt meets the fresh list.
    QObject::connect(&recordPrompt, &ObservedSignals::changed, &recordPrompt, [this] {
        if (recordPrompt())
            audioInputs.set(AudioInputs::list());
    });
}

RecordingState &recordingState(const AppState &state)
{
    return recordingUnits(state).values;
}

VoiceoverRecorder &voiceoverRecorder(const AppState &state)
{
    return recordingUnits(state).recorder;
}

InputMonitor &inputMonitor(const AppState &state)
{
    return recordingUnits(state).meter;
}
