#pragma once

// The files that keep one editor per profile: a lock file that the primary editor holds with
// flock() for its whole life, and the instance socket on which it hears later launches. Both lie
// beside the command socket (CLISocket.h) and carry the profile in their names the same way, so two
// profiles never meet and a user's editors never meet another user's.
//
// The lock is the kernel's: it goes with the process, so a killed editor leaves no stale lock, and
// the file itself is never removed (removing a held lock file would let a second editor lock a new
// one). A lock file that is not a regular file of this user (a link or someone else's file at the
// /tmp fallback) is refused, as is a folder nobody can write to: the caller then runs alone.
//
// Threads: no shared state; any thread.

#include "model/Result.h"
#include "platform/FileDescriptor.h"

#include <QString>

#include <memory>

namespace InstanceFiles {

// The command socket's path with "cli" in its file name turned into "app".
QString socketPath();
// The socket path with ".lock" in place of ".sock".
QString lockPath();
// The pure rule behind both: the command socket path given.
QString socketPathBeside(const QString &commandSocket);

// The lock when this process now holds it; none when another process holds it. Fails with the
// system's reason when the lock file cannot be opened or is not this user's own.
Result<std::unique_ptr<FileDescriptor>> tryLock(const QString &path);

} // namespace InstanceFiles
