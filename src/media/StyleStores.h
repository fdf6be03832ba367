#pragma once

// The two style stores of an editor state: the caption styles and the text styles, each a list of
// favourites kept in the preferences (styles/StyleStore.h). Both are media units of the state
// (MediaUnits.h), made as it starts, so that a first start seeds the favourites.
// A subtitles track follows its style in the caption style store; its embedded copy keeps its look
// in a file and wherever the store lacks the style.
//
// Threads: main thread, like the state.

#include "model/overlays/CaptionStyle.h"

class AppState;
class StyleStore;
struct Track;

StyleStore &captionStyles(const AppState &state);
StyleStore &textStyles(const AppState &state);

// The look a track's captions are drawn with: the store's style of its styleID, else its own
// copy; the store's default for a track without subtitle data.
CaptionStyle style(const AppState &state, const Track &track);
// Refreshes the tracks' copies from the store, as a plain assignment: no step, not dirty. The
// editor reaches it as MediaPort::syncStyles() (editor/ports/EditorPorts.h).
void syncStoredStyles(AppState &state);
