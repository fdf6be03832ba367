#pragma once

// The launch sequence's last step that reaches the other processes: the editor's command server
// over the program's one editor state starts, and the remembered workspace's generated files are
// refreshed. A run under a test runner, or with VISTREL_NO_CLI in its environment (any value, even
// empty), does neither. A run that stands alone (SingleInstance.h) opens the socket only while no
// editor holds its profile: otherwise the socket is that editor's, and the run neither touches it
// nor says anything about it, but still refreshes the workspace. A socket that cannot be opened is
// logged, "Command-line socket not opened: %s", and the editor runs without it; a refresh that
// fails is logged, "Workspace not refreshed: %s". The server stops with the termination steps
// (Termination.h).
//
// Threads: main thread.

#include <QString>

#include <optional>

class AppState;
class CLIServer;

namespace Launch {

struct CommandLineOptions
{
    // A run that stands alone: its profile's lock file, which it looks at, and holds while it opens
    // the socket, so that no editor takes the profile between the look and the opening.
    std::optional<QString> standAloneLock;
};

void startCommandLine(CLIServer &server, AppState &state, const CommandLineOptions &options = {});

} // namespace Launch
