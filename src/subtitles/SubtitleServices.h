#pragma once

// The subtitles library's services for an editor state. They are attached to the state
// (editor/AttachedServices.h) by the first call that needs them and live as long as the state,
// bound to the preferences until a workspace's settings are attached (WorkspaceSettings.h).
//
// Threads: main thread, like the state.

class AppState;
class TranscriptionSettings;

// The state's transcription settings, read from the preferences when first asked for.
TranscriptionSettings &transcription(const AppState &state);
