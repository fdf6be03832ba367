#pragma once

// The files that keep one editor per profile: the profile's lock (client/ProfileLock.h), which the
// primary editor holds for its whole life, and the instance socket on which it hears later
// launches. Both lie in the editor's support folder beside the command socket (CLISocket.h) and
// carry the profile in their names the same way, so two profiles never meet and a user's editors
// never meet another user's. A socket path too long for a socket address moves to /tmp under a
// name that also carries a digest of the support folder, so editors of two data folders never take
// each other's socket; the lock file, a plain file, never moves.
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

#include <sys/types.h>

namespace InstanceFiles {

// This process's instance socket: its support folder (made when missing), profile and user.
QString socketPath();

// The rule behind it: "app.sock" or "app-<profile>.sock" in `folder` while that path is shorter
// than CLISocket::longPathBytes; otherwise "/tmp/vistrel-app-<user>-<digest of folder>[-<profile>].sock".
QString socketPathIn(const QString &folder, const std::optional<QString> &profile, uid_t user);

// The lock when this process now holds it; none when another process holds it. Fails with the
// system's reason when the lock file cannot be opened or is not this user's own.
Result<std::unique_ptr<FileDescriptor>> tryLock(const QString &path);

// The lock a launcher handed to this process (ProfileLock::takeHanded), or none.
std::unique_ptr<FileDescriptor> takeHandedLock(const QString &path);

} // namespace InstanceFiles
