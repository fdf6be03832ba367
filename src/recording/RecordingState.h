#pragma once

// The voiceover's live values for one editor state: the sheet, the count-in, the running take and
// the microphone's levels (RecordingCommands.h walks through their states). The recording
// commands own every field; views only read them and ask through the commands.
//
// One of the recording's units of a state, with the recorder and the level meter
// (RecordingUnits.h). The chosen microphone starts from the preferences, and every assignment is
// stored there again unless the test runner runs us.
//
// Threads: main thread, like the state.

#include "platform/Observed.h"
#include "viewer/AudioInputDevice.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUuid>

#include <chrono>
#include <optional>

class AppState;
class InputMonitor;
class VoiceoverRecorder;

struct RecordingState
{
    RecordingState();

    // The sheet that asks for the microphone and the target track.
    Observed<bool> recordPrompt {false};
    // The running take: where on the timeline it began and the track it goes onto.
    Observed<std::optional<double>> recordingStart;
    Observed<std::optional<QUuid>> recordingTrackID;
    // Seconds left of the count-in.
    Observed<std::optional<qint64>> countdown;
    // The chosen microphone, empty for the default, and the inputs offered with its levels. The
    // inputs are read afresh whenever the sheet opens, whatever opened it.
    Observed<QString> voiceoverInputUID;
    Observed<QList<AudioInputDevice>> audioInputs;
    Observed<float> recordingLevel {0.0f};
    Observed<QList<float>> recordingPeaks;
    Observed<QString> recordingDeviceName;

    // The running count-in, by number, from the voiceover's start until it records or ends, and
    // its one-second ticker (a child of the state) once the microphone is granted; cancelling
    // clears both.
    std::optional<quint64> countdownTask;
    quint64 countdownTasks = 0;
    QPointer<QTimer> countdownTimer;
    // One second of the count-in; tests shorten it.
    std::chrono::milliseconds countdownStep {1000};
};

RecordingState &recordingState(const AppState &state);
// The state's recorder of takes, and the level meter the sheet shows before a take.
VoiceoverRecorder &voiceoverRecorder(const AppState &state);
InputMonitor &inputMonitor(const AppState &state);
