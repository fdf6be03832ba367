#pragma once

// The local stream socket that the editor and the `cli` client share: where its file lives and how
// each end reaches it. Both processes compute the path by hand from the environment, alike, since
// the client runs before any application object exists; they meet only when both see the same
// profile. The wire itself is newline-delimited JSON, one request line and one reply line at a time
// (LineBuffer.h cuts the lines; CLIServer.h and CLIClient.h say what they hold).
//
// The socket belongs to the user who runs the editor, and its file always lies in that user's
// support folder, however long the folder's path: a path too long for a socket address is reached
// through an alias of its folder (Address), never moved to a shared place such as /tmp where anyone
// could take the name first. The file is made private (0600) between bind and listen, so nobody
// else can connect; the client connects only to a socket file its own user owns, whose peer runs as
// that user, so a file someone else put there reads as "not running". A socket that answers is
// never replaced: a second editor on the same profile gets a bind error and runs without a command
// socket rather than stranding the first. An editor removes only a socket file it can prove stale,
// or the one it made while it is still that one.
//
// Paths are UTF-8 bytes, as the file system takes them; every file operation uses the full path.
// Threads: no shared state; any thread. Failure: setting up a listener fails with the sentence the
// editor logs; connecting fails silently, and the caller decides.

#include "Outcome.h"

#include <optional>
#include <string>

#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>

namespace CLISocket {

// Paths of this many UTF-8 bytes or more do not fit a socket address with its terminating zero.
constexpr int longPathBytes = sizeof(sockaddr_un::sun_path);

// The editor's support folder: "Vistrel" in $XDG_DATA_HOME when that is an absolute path, else in
// ~/.local/share.
std::string supportFolder();

// The socket path for this profile, computed anew on each call. Creates the support folder (a
// failure is ignored: binding then reports it).
std::string path();

// The rule behind path(): "cli.sock", or "cli-<profile>.sock", in `folder`, at any length.
std::string pathIn(const std::string &folder, const std::optional<std::string> &profile);

// The address for bind() or connect() that reaches a socket path of any length. A path shorter
// than longPathBytes is held as it is; a longer one as "/proc/self/fd/<n>/<name>", through a
// descriptor of its folder that this object holds open, so the socket file is still made and found
// in the folder itself. Keep the object until the call returns. Without /proc mounted, or when
// even the alias is too long, there is no address for a long path: error() is ENAMETOOLONG, listen()
// fails with "File name too long", and the editor runs without that socket.
class Address
{
public:
    explicit Address(const std::string &path);
    ~Address();
    Address(const Address &) = delete;
    Address &operator=(const Address &) = delete;

    // The address to hand to bind() or connect(); null when there is none.
    const sockaddr *get() const;
    socklen_t size() const;
    // The system's reason (an errno value) why there is no address; 0 when there is one.
    int error() const;

private:
    sockaddr_un m_address {};
    int m_folder = -1;
    int m_error = 0;
};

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
// fails, as does a long path that no Address reaches. Fails with "socket() failed: ", "Could not bind <path>:
// " or "Could not listen on <path>: " and the system's reason; no descriptor stays open then.
Outcome<Listener> listen(const std::string &path);

// Closes the listening descriptor and removes the socket file if it is still the one `listener`
// made; another editor's socket at the same path stays.
void close(Listener &listener);

} // namespace CLISocket
