#pragma once

// The asset store of an editor state and the importer that fills it: the decoded media every
// clip of the open project refers to by id. Both are media units of the state (MediaUnits.h),
// the store first: every unit that holds on to the store is made after it, so goes before it.
//
// Threads: main thread, like the state; the importer probes on its pools and resumes there.

class AppState;
class AssetStore;
class MediaImporter;

AssetStore &assets(const AppState &state);
MediaImporter &importer(const AppState &state);
