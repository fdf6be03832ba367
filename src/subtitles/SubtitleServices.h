#pragma once

// The transcription settings of an editor state, one of the subtitles' units (SubtitleUnits.h);
// they are bound to the preferences until a workspace's settings are attached
// (WorkspaceSettings.h).
//
// Threads: main thread, like the state.

class AppState;
class TranscriptionSettings;

// The state's transcription settings.
TranscriptionSettings &transcription(const AppState &state);
