#pragma once

// The templates library's services for an editor state: the AI settings that the reel cloner reads
// (the model, the browser whose cookies the downloader uses, the template service), which the
// settings window shows. Attached to the state (editor/AttachedServices.h) by the first call that
// needs them, read from the preferences then, and kept as long as the state.
//
// Threads: main thread, like the state.

class AISettings;
class AppState;

AISettings &aiSettings(const AppState &state);
