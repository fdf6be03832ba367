#pragma once

// The subtitles' units of an editor state, made by its owner after the texts' (app/Session.h): the
// subtitles' values (SubtitleState.h), then the transcription settings, read from the preferences
// then and bound to them until a workspace's settings are attached (WorkspaceSettings.h). Each is
// reached through its accessor (subtitleState(), transcription()).
//
// Threads: main thread, like the state.

#include "SubtitleState.h"
#include "TranscriptionSettings.h"
#include "editor/state/StateUnits.h"

struct SubtitleUnits
{
    explicit SubtitleUnits(AppState &state);

    UnitsListing<SubtitleUnits> listing;
    SubtitleState values;
    TranscriptionSettings transcription;
};
