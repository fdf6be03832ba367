#pragma once

// The orderly stop. Whatever ends the editor (Quit after its question, or SIGTERM, SIGINT or
// SIGHUP, which skip the question), the same steps run once before the process ends: the command
// server stops and removes its socket, each style store writes a change still waiting on its
// debounce, and both preferences stores are synced. The stores are never destroyed (they live for
// the process), so without the sync a change made just before the end would be lost.
//
// Threads: main thread. The signal handler only writes to a pipe; the steps run on the event loop.

#include <QObject>

#include <functional>

class AppState;
class CLIServer;
class InstanceServer;

namespace Termination {

// The steps above; a missing state or server is skipped.
void runSteps(AppState *state, CLIServer *server, InstanceServer *instances);

// What a signal's stop keeps in place of the unsaved-changes question it skips: a workspace
// project is saved, and any other project with changes, or a workspace project whose save failed,
// goes to the recovery copy. A missing state is skipped.
void keepUnsavedWork(AppState *state);

// Makes SIGTERM, SIGINT and SIGHUP end the event loop with status 0 through `quit`, which runs on
// the main thread. Call once, after the application exists.
void handleSignals(QObject *context, std::function<void()> quit);

} // namespace Termination
