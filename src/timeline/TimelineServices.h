#pragma once

// The timeline library's caches for an editor state: poster frames and sound peaks over the state's
// asset store. They are attached to the state (editor/AttachedServices.h) by the first call that
// needs them and live as long as the state; the state's services go before its asset store, and
// each cache stops its decoding as it goes. The thumbnail cache raises the state's
// thumbnailRevision at every notice, for the views that draw posters.
//
// Threads: main thread, like the state.

class AppState;
class ThumbnailCache;
class WaveformStore;

ThumbnailCache &thumbnails(AppState &state);
WaveformStore &waveforms(AppState &state);
