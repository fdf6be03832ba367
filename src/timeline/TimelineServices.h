#pragma once

// The timeline library's caches for an editor state: poster frames and sound peaks over the state's
// asset store. They are made as the state starts (makeTimelineUnits()), after the asset store, and
// kept by the state (editor/state/AttachedServices.h) as long as it lives: they go before its asset
// store, and each cache stops its decoding as it goes. Neither decodes anything before a view asks
// for a poster or a peak. The thumbnail cache raises the state's thumbnailRevision at every
// notice, for the views that draw posters.
//
// Threads: main thread, like the state.

class AppState;
class ThumbnailCache;
class WaveformStore;

// Makes the caches for `state`, once, as it starts: the posters, then the peaks.
void makeTimelineUnits(AppState &state);

ThumbnailCache &thumbnails(AppState &state);
WaveformStore &waveforms(AppState &state);
