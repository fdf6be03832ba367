#include "RecordingState.h"

#include "editor/state/AttachedServices.h"
#include "editor/state/TestRun.h"
#include "platform/AppDefaults.h"
#include "viewer/AudioInputs.h"
#include "viewer/InputMonitor.h"
#include "viewer/VoiceoverRecorder.h"

namespace {

const QString kInputKey = QStringLiteral("voiceover.inputUID");

} // namespace

RecordingState::RecordingState()
    : voiceoverInputUID(AppDefaults::store().value(kInputKey).toString())
{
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

void makeRecordingUnits(AppState &state)
{
    attached(state).add(std::make_unique<RecordingState>());
    attached(state).add(std::make_unique<VoiceoverRecorder>());
    attached(state).add(std::make_unique<InputMonitor>());
}

RecordingState &recordingState(const AppState &state)
{
    return attached(state).at<RecordingState>();
}

VoiceoverRecorder &voiceoverRecorder(const AppState &state)
{
    return attached(state).at<VoiceoverRecorder>();
}

InputMonitor &inputMonitor(const AppState &state)
{
    return attached(state).at<InputMonitor>();
}
