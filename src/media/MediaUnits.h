#pragma once

// The media's units of one editor state, made by its owner after the editor's (app/Session.h): the
// asset store, then the importer that fills it; the two style stores, the caption styles' first
// (a first start seeds their favourites); then the preview. A unit made later may hold one made
// earlier, and goes before it. Once the first window has shown (afterFirstWindow(),
// editor/StartUp.h), the black filler that placeholders and the background layer need loads
// in the background and the style fonts are registered; nothing here loads FFmpeg before that.
// Each is reached through its accessor (assets(), importer(), captionStyles(), textStyles(),
// preview()).
//
// Threads: main thread. Failure: a filler that cannot be made is raised as the window's alert; the
// state works without it.

#include "Preview.h"
#include "editor/state/StateUnits.h"
#include "render/media/AssetStore.h"
#include "render/media/MediaImporter.h"
#include "styles/StyleStore.h"

struct MediaUnits
{
    explicit MediaUnits(AppState &state);

    UnitsListing<MediaUnits> listing;
    AssetStore assets;
    MediaImporter importer {assets};
    StyleStore captionStyles;
    StyleStore textStyles;
    Preview preview;
};
