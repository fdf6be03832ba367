#pragma once

// The local stream socket that the editor and the `cli` client share: where its file lives and how
// each end reaches it. Both processes compute the path by hand from the environment, alike, since
// the client runs before any application object exists; they meet only when both see the same
// profile. The wire itself is newline-delimited JSON, one request line and one reply line at a time
// (LineBuffer.h cuts the lines; CLIServer.h and CLIClient.h say what they hold).
//
// The socket belongs to the user who runs the editor. Its file is made private (0600) between bind
// and listen, so nobody else can connect; the client connects only to a socket file its own user
// owns, whose peer runs as that user, so a file someone else put at a shared /tmp path reads as "not
// running". A socket that answers is never replaced: a second editor on the same profile gets a
// bind error and runs without a command socket rather than stranding the first. An editor removes
// only a socket file it can prove stale, or the one it made while it is still that one.
//
// Paths are UTF-8 bytes, as the file system takes them. Threads: no shared state; any thread. Failure:
// setting up a listener fails with the sentence the editor logs; connecting fails silently, and the caller
// decides.

#include "Outcome.h"

#include <optional>
#include <string>

#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>

namespace CLISocket {

// Bytes of the path that the address holds; a longer path is cut after them.
constexpr int addressPathBytes = 103;
// Paths of this many UTF-8 bytes or more move to the /tmp fallback.
constexpr int longPathBytes = 100;

// The editor's support folder: "Vistrel" in $XDG_DATA_HOME when that is an absolute path, else in
// ~/.local/share.
std::string supportFolder();

// The socket path for this user and profile, computed anew on each call. Creates the support
// folder (a failure is ignored: binding then reports it).
std::string path();

// The rule behind path(): "cli.sock", or "cli-<profile>.sock", in `folder` while that path is
// shorter than longPathBytes; otherwise "/tmp/vistrel-cli-<user>[-<profile>].sock", unchecked.
std::string pathIn(const std::string &folder, const std::optional<std::string> &profile, uid_t user);

// The file a path names on the wire: its bytes cut after addressPathBytes, as the address holds
// them. Every file operation on the socket uses this name.
std::string fileName(const std::string &path);

// A zeroed Unix address holding fileName(path) and its terminating zero.
sockaddr_un address(const std::string &path);

// A connected, blocking, close-on-exec descriptor, or none: nothing listens, the file is not a
// socket of this user, or the peer runs as another user.
std::optional<int> connect(const std::string &path);

// A listening socket and the file it made, remembered so that only that file is ever removed.
struct Listener
{
    int fd = -1;
    std::string file;
    dev_t device = 0;
    ino_t inode = 0;
};

// Binds and listens (non-blocking, with the system's largest backlog) at `path`. A socket of this
// user's that nothing answers on is removed first; anything else at the path stays, and the bind
// fails. Fails with "socket() failed: ", "Could not bind <path>: " or "Could not listen on <path>: "
// and the system's reason; no descriptor stays open then.
Outcome<Listener> listen(const std::string &path);

// Closes the listening descriptor and removes the socket file if it is still the one `listener`
// made; another editor's socket at the same path stays.
void close(Listener &listener);

} // namespace CLISocket
