#pragma once

// The files that keep one editor per profile: a lock file that the primary editor holds with
// flock() for its whole life, and the instance socket on which it hears later launches. Both lie in
// the editor's support folder beside the command socket (CLISocket.h) and carry the profile in
// their names the same way, so two profiles never meet and a user's editors never meet another
// user's. A socket path too long for a socket address moves to /tmp under a name that also carries
// a digest of the support folder, so editors of two data folders never take each other's socket;
// the lock file, a plain file, never moves.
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
#include <optional>

#include <sys/types.h>

namespace InstanceFiles {

// This process's files: its support folder (made when missing), profile and user.
QString socketPath();
QString lockPath();

// The rules behind them. "app.lock" or "app-<profile>.lock" in `folder`.
QString lockPathIn(const QString &folder, const std::optional<QString> &profile);
// "app.sock" or "app-<profile>.sock" in `folder` while that path is shorter than
// CLISocket::longPathBytes; otherwise "/tmp/vistrel-app-<user>-<digest of folder>[-<profile>].sock".
QString socketPathIn(const QString &folder, const std::optional<QString> &profile, uid_t user);

// The lock when this process now holds it; none when another process holds it. Fails with the
// system's reason when the lock file cannot be opened or is not this user's own.
Result<std::unique_ptr<FileDescriptor>> tryLock(const QString &path);

} // namespace InstanceFiles
