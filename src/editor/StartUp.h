#pragma once

// The last steps of the editor state's start-up, run once by the state's owner after it has made
// every unit (app/Session.h, StateWith.h): the recent documents are read, the launch
// switches start their work (through the program port, EditorPorts.h), and outside unattended runs
// the remembered workspace is reattached and the recovery check and autosave start. On the event
// loop's first turn the logging category "vistrel.startup" (off unless enabled) says "Start-up
// finished".
//
// Threads: main thread.

#include <functional>

class AppState;

// Runs `work` once the program's first window has shown (ProgramPort::afterFirstWindow()), or at
// once where nothing waits for one.
void afterFirstWindow(const AppState &state, std::function<void()> work);

// Whether the process was started by automation or a test runner: no recovery check and no
// autosave then. Read from the environment at each call.
bool launchedUnattended();

void finishStartUp(AppState &state);
