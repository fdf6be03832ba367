#pragma once

// The texts' one unit of an editor state, made by its owner after the media's (app/Session.h): the
// lookup of caption bars that the canvas content asks for every shown frame (CanvasContent.h).
//
// Threads: main thread, like the state.

#include "CaptionLookup.h"
#include "editor/state/StateUnits.h"

struct TextUnits
{
    explicit TextUnits(AppState &state);

    UnitsListing<TextUnits> listing;
    CaptionLookup captionLookup;
};
