#pragma once

// The last steps of the editor state's start-up, run once by its constructor after the services
// exist: once the first window has shown (EditorHooks::afterFirstWindow), the black filler that
// placeholders and the background layer need loads in the background and the style fonts are
// registered; the recent documents are read, the launch switches start their work (through the
// launch hook, EditorHooks.h), and outside unattended runs the remembered workspace is reattached
// and the recovery check and autosave start. On the event loop's first turn the logging category
// "vistrel.startup" (off unless enabled) says "Start-up finished".
//
// Threads: main thread. Failure: a filler that cannot be made is raised as the window's alert; the
// state works without it.

class AppState;

// Whether the process was started by automation or a test runner: no recovery check and no
// autosave then. Read from the environment at each call.
bool launchedUnattended();

void finishStartUp(AppState &state);
