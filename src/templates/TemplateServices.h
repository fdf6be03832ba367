#pragma once

// The templates library's units for an editor state: the AI settings that the reel cloner reads
// (the model, the browser whose cookies the downloader uses, the template service), which the
// settings window shows, and the reel cloner (ReelCloner.h). Made as the state starts
// (makeTemplateUnits()), the settings read from the preferences then, and kept by the state
// (editor/state/AttachedServices.h) as long as it lives.
//
// Threads: main thread, like the state.

class AISettings;
class AppState;

// Makes the library's units for `state`, once, as it starts: the AI settings, then the cloner.
void makeTemplateUnits(AppState &state);

AISettings &aiSettings(const AppState &state);
