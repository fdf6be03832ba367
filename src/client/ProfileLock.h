#pragma once

// The profile's lock: "app.lock" or "app-<profile>.lock", which the primary editor holds with
// flock() for its whole life (app/SingleInstance.h). It lives in the session's runtime folder
// ($XDG_RUNTIME_DIR/vistrel) when that folder is this user's own and private, so that a data folder
// moved, or swapped for a link, under a running editor still finds the profile held and no second
// editor starts on it; without such a folder, in the support folder beside the command socket
// (CLISocket.h). The lock is the kernel's: it goes with the process, so a killed editor
// leaves no stale lock, and the file itself is never removed (removing a held lock file would let
// a second editor lock a new one). A lock file that is not a regular file of this user (a link, or
// someone else's file) is refused, as is a folder nobody can write to.
//
// A plain launch takes the lock before the editor's libraries load: the `vistrel` command, and the
// client when it starts an editor, take it and hand it across exec to the editor, as an inherited
// descriptor named in VISTREL_PROFILE_LOCK. So the profile reads as held from the first instant of
// a launch, and a client that finds no socket yet waits for that editor instead of starting a
// second one that would race it for the profile.
//
// Threads: changes the process's environment (handOver, takeHanded), so only while the process has
// one thread. Descriptors returned here are the caller's to close.

#include "Outcome.h"

#include <optional>
#include <string>

namespace ProfileLock {

inline constexpr char handedVariable[] = "VISTREL_PROFILE_LOCK";

// This process's lock file, in its runtime folder or else its support folder (made when missing),
// for its profile.
std::string path();
// The folder path() is in: $XDG_RUNTIME_DIR/vistrel when the runtime folder and that folder in it
// (made when missing) are directories of this user's that nobody else may enter; else the support
// folder.
std::string folder();
// The rule behind it: "app.lock" or "app-<profile>.lock" in `folder`.
std::string pathIn(const std::string &folder, const std::optional<std::string> &profile);

// A close-on-exec descriptor that now holds the lock at `path`, or -1 when another process holds
// it. Fails with the system's reason when the lock file cannot be opened or is not this user's own.
Outcome<int> tryTake(const std::string &path);

// Names `lock`, a descriptor that holds the lock, in this process's environment and keeps it open
// across exec, so that the program this process executes next holds the lock from its start.
void handOver(int lock);

// The lock handed to this process: the descriptor the environment names when it is the lock file
// at `path` and holds its lock, made close-on-exec again; -1 otherwise. The variable is removed
// either way. A named descriptor that is not the lock file is left alone.
int takeHanded(const std::string &path);

} // namespace ProfileLock
