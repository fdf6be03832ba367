#pragma once

// The editor's command server over the program's one editor state: started once start-up is
// through, stopped first when the application quits. A run under a test runner, or with
// VISTREL_NO_CLI in its environment (any value, even empty), opens no socket. A socket that cannot
// be opened is logged, "Command-line socket not opened: %s", and the editor runs without it.
//
// Threads: main thread.

class AppState;
class CLIServer;

namespace Launch {

void startCommandLine(CLIServer &server, AppState &state);

} // namespace Launch
