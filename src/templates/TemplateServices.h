#pragma once

// The AI settings of an editor state, one of the templates' units (TemplateUnits.h): what the reel
// cloner reads (the model, the browser whose cookies the downloader uses, the template service),
// which the settings window shows.
//
// Threads: main thread, like the state.

class AISettings;
class AppState;

AISettings &aiSettings(const AppState &state);
