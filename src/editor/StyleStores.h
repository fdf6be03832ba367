#pragma once

// The two style stores of an editor state: the caption styles and the text styles, each a list of
// favourites kept in the preferences (styles/StyleStore.h). The state makes both as it starts, so
// that a first start seeds the favourites, and keeps them (AttachedServices.h).
//
// Threads: main thread, like the state.

class AppState;
class StyleStore;

StyleStore &captionStyles(const AppState &state);
StyleStore &textStyles(const AppState &state);
