#pragma once

// The template commands the File menu offers. Templates lie above the editor, so each goes through
// its slot of the editor's hooks (EditorHooks.h); while the slot is empty it does nothing.
//
// Threads: main thread, like the state.

class AppState;

// Brings up the clone-reel window.
void cloneReelWindow(AppState &state);
// The panel that imports a template file.
void importTemplatePanel(AppState &state);
