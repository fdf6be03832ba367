#pragma once

// The `cli` client: the `vistrel` executable started with the first argument "cli". It turns its
// arguments into one request line (CLIInvocation.h), connects to the editor's socket, starting the
// editor in the background when nothing answers, sends the request, waits for one reply line,
// prints its text, writes the images it carries (ImageFiles.h) and ends with 0, 1 or 2.
//
// It loads no Qt and needs no display. One thread, blocking calls, SIGPIPE ignored; no time limit
// once connected, since a tool may work for minutes.
//
// Exit codes: 0 the reply is ok (its text on standard output); 1 the tool failed (text on standard
// error) or an image could not be written; 2 no editor could be reached, or it stopped answering.

#include <optional>
#include <string>
#include <vector>

namespace CLIClient {

// The whole client, with the arguments after "cli"; returns the exit code.
int run(const std::vector<std::string> &arguments);

// A connection to the editor: at once, or retrying every 0.25 s for 20 s, after launching the
// editor when no editor holds the profile's lock (one that holds it is still starting, and is
// waited for instead). An editor it launched that does not answer by then is ended. None at once
// when something other than this user's socket lies where the socket belongs.
std::optional<int> connect();

// The first reply line on the descriptor; none when the connection ends before one.
std::optional<std::string> readLine(int fd);

} // namespace CLIClient
