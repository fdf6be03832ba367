#pragma once

// The files that keep one editor per profile: the profile's lock (client/ProfileLock.h), which the
// primary editor holds for its whole life, and the instance socket on which it hears later
// launches. Both lie in the editor's support folder beside the command socket (CLISocket.h) and
// carry the profile in their names the same way, so two profiles never meet and a user's editors
// never meet another user's. Neither ever leaves the folder: a socket path too long for a socket
// address is reached through an alias of the folder (CLISocket::Address), so editors of two data
// folders never meet and no other user can take the socket's name first.
//
// A lock that cannot be taken (a lock file that is a link or someone else's, a folder nobody can
// write to) fails tryLock: the caller then runs alone.
//
// Threads: no shared state; any thread.

#include "model/Result.h"
#include "platform/files/FileDescriptor.h"

#include <QString>

#include <memory>
#include <optional>

namespace InstanceFiles {

// This process's instance socket: its support folder (made when missing) and profile.
QString socketPath();

// The rule behind it: "app.sock" or "app-<profile>.sock" in `folder`, at any length.
QString socketPathIn(const QString &folder, const std::optional<QString> &profile);

// The lock when this process now holds it; none when another process holds it. Fails with the
// system's reason when the lock file cannot be opened or is not this user's own.
Result<std::unique_ptr<FileDescriptor>> tryLock(const QString &path);

// The lock a launcher handed to this process (ProfileLock::takeHanded), or none.
std::unique_ptr<FileDescriptor> takeHandedLock(const QString &path);

} // namespace InstanceFiles
