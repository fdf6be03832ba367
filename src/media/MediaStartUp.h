#pragma once

// The media of a state from its start, made once by the state's constructor through its media port
// (MediaServices::start()): the asset store and the importer first, then the two style
// stores (a first start seeds their favourites), then the preview, so that every unit made later
// goes before them. Once the first window has shown (afterFirstWindow(), editor/state/StartUp.h), the
// black filler that placeholders and the background layer need loads in the background and the
// style fonts are registered.
//
// Threads: main thread. Failure: a filler that cannot be made is raised as the window's alert; the
// state works without it.

class AppState;

void makeMediaUnits(AppState &state);
