#pragma once

// The recording's units of an editor state, made by its owner after the export's (app/Session.h):
// the voiceover's values (RecordingState.h), then the recorder, then the level meter; none of them
// opens a device before its first take or meter. Each is reached through its accessor
// (recordingState(), voiceoverRecorder(), inputMonitor()).
//
// Threads: main thread, like the state.

#include "RecordingState.h"
#include "editor/state/StateUnits.h"
#include "viewer/InputMonitor.h"
#include "viewer/VoiceoverRecorder.h"

struct RecordingUnits
{
    explicit RecordingUnits(AppState &state);

    UnitsListing<RecordingUnits> listing;
    RecordingState values;
    VoiceoverRecorder recorder;
    InputMonitor meter;
};
