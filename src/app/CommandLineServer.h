#pragma once

// The launch sequence's last step that reaches the other processes: the editor's command server
// over the program's one editor state starts, and the remembered workspace's generated files are
// refreshed. A run under a test runner, or with VISTREL_NO_CLI in its environment (any value, even
// empty), does neither. A run that stands alone while another editor holds its profile opens no
// socket, which would be the other's, but still refreshes the workspace. A socket that cannot be
// opened is logged, "Command-line socket not opened: %s", and the editor runs without it; a refresh
// that fails is logged, "Workspace not refreshed: %s". The server stops with the termination steps
// (Termination.h).
//
// Threads: main thread.

class AppState;
class CLIServer;

namespace Launch {

struct CommandLineOptions
{
    // Another editor holds the profile: its command socket must stay its own.
    bool profileHeldElsewhere = false;
};

void startCommandLine(CLIServer &server, AppState &state, CommandLineOptions options = {});

} // namespace Launch
