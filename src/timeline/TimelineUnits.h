#pragma once

// The timeline's caches of an editor state, made by its owner after the templates' (app/Session.h)
// and over the media's asset store, so they go before it: the poster frames, then the sound peaks.
// Each stops its decoding as it goes, and neither decodes anything before a view asks for a poster
// or a peak. The thumbnail cache raises the state's thumbnailRevision at every notice, for the
// views that draw posters. Each is reached through its accessor (thumbnails(), waveforms()).
//
// Threads: main thread, like the state.

#include "editor/state/StateUnits.h"
#include "timeline/media/ThumbnailCache.h"
#include "timeline/media/WaveformStore.h"

struct TimelineUnits
{
    explicit TimelineUnits(AppState &state);

    UnitsListing<TimelineUnits> listing;
    ThumbnailCache thumbnails;
    WaveformStore waveforms;
};
