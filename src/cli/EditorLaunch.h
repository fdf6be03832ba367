#pragma once

// Starts the editor in the background for the client: this program's own executable, without
// arguments, detached in a session of its own with its standard streams on /dev/null, so it
// outlives the client and never writes into the client's output. Up to four attempts, 0.7 s apart,
// until one starts. Nothing is reported: the client's wait for the socket decides.
//
// Threads: the client's one thread; the client must have no other threads (it forks).

namespace EditorLaunch {

void launch();

} // namespace EditorLaunch
