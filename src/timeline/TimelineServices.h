#pragma once

// The timeline's caches of an editor state, its units (TimelineUnits.h): poster frames and sound
// peaks over the state's asset store.
//
// Threads: main thread, like the state.

class AppState;
class ThumbnailCache;
class WaveformStore;

ThumbnailCache &thumbnails(AppState &state);
WaveformStore &waveforms(AppState &state);
