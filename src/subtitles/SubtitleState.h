#pragma once

// The subtitles' values for one editor state: the prompt that starts a transcription, the track
// whose captions it would replace, and the transcription that runs. The subtitle commands
// (SubtitleCommands.h) own every field; views read them.
//
// One of the subtitles' units of a state (SubtitleUnits.h): made after the state, gone before it.
//
// Threads: main thread, like the state.

#include "platform/Observed.h"

#include <QString>
#include <QUuid>

#include <optional>

class AppState;

struct SubtitleState
{
    Observed<bool> subtitlePrompt {false};
    Observed<std::optional<QUuid>> subtitleReplaceTarget;
    // The track being transcribed, and the line that says how far it got.
    Observed<std::optional<QUuid>> transcribingTrackID;
    Observed<std::optional<QString>> transcriptionStatus;
};

SubtitleState &subtitleState(const AppState &state);
