#pragma once

// The subtitles library's units for an editor state: the subtitles' values (SubtitleState.h) and
// the transcription settings. They are made as the state starts (makeSubtitleUnits()), kept by the
// state (editor/state/AttachedServices.h) and live as long as it; the settings are bound to the
// preferences until a workspace's settings are attached (WorkspaceSettings.h).
//
// Threads: main thread, like the state.

class AppState;
class TranscriptionSettings;

// Makes the library's units for `state`, once, as it starts: the subtitles' values, then the
// transcription settings, read from the preferences then.
void makeSubtitleUnits(AppState &state);

// The state's transcription settings.
TranscriptionSettings &transcription(const AppState &state);
