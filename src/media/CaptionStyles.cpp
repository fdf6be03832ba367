// The look a subtitles track is drawn with, and the refresh of the style copies the tracks carry.
// A track follows its style in the caption style store; its embedded copy keeps its look in a
// file and wherever the store lacks the style.

#include "StyleStores.h"

#include "editor/state/DocumentState.h"
#include "styles/StyleStore.h"

namespace {

const CaptionStyle *storedStyle(const StyleStore &store, const QUuid &id)
{
    for (const CaptionStyle &style : store.styles()) {
        if (style.id == id)
            return &style;
    }
    return nullptr;
}

} // namespace

CaptionStyle style(const AppState &state, const Track &track)
{
    if (!track.subtitles)
        return captionStyles(state).defaultStyle();
    if (!track.subtitles->styleID)
        return track.subtitles->style;
    const CaptionStyle *stored = storedStyle(captionStyles(state), *track.subtitles->styleID);
    return stored ? *stored : track.subtitles->style;
}

void syncStoredStyles(AppState &state)
{
    Project next = documentState(state).project();
    bool changed = false;
    for (Track &track : next.tracks) {
        if (!track.subtitles || !track.subtitles->styleID)
            continue;
        const CaptionStyle *stored = storedStyle(captionStyles(state), *track.subtitles->styleID);
        if (stored && !(*stored == track.subtitles->style)) {
            track.subtitles->style = *stored;
            changed = true;
        }
    }
    if (changed)
        documentState(state).followStoredStyles(next);
}
