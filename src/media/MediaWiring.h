#pragma once

// Fills the editor's media slots (EditorHooks.h, contracts in editor/MediaSeams.h) with this
// library's asset store, importer, preview and caption style store. The program calls it from
// wireProgram(), a test suite's main before its first state, each once before any state exists.

void wireMedia();
