#pragma once

// The templates' units of an editor state, made by its owner after the subtitles' (app/Session.h):
// the AI settings that the reel cloner reads (the model, the browser whose cookies the downloader
// uses, the template service), read from the preferences then and shown by the settings window,
// then the reel cloner (ReelCloner.h). Each is reached through its accessor (aiSettings(),
// cloner()).
//
// Threads: main thread, like the state.

#include "ReelCloner.h"
#include "account/AISettings.h"
#include "editor/state/StateUnits.h"

struct TemplateUnits
{
    explicit TemplateUnits(AppState &state);

    UnitsListing<TemplateUnits> listing;
    AISettings aiSettings;
    ReelCloner cloner;
};
