#pragma once

// An exclusive lock on a folder, held between processes: two editors of one workspace project
// take it from reading the project's file to writing it, so neither writes over what the other
// wrote between the two. It is a flock on the folder's own descriptor: no lock file is left in the
// folder, and the kernel lets go when the holder ends, even by SIGKILL. Every open of the folder
// is a holder of its own, in one process too.
//
// Threads: any; the wait blocks the caller, in short naps, for `patience` at most.
//
// Failure: a folder that cannot be opened or locked, or a holder that keeps it past the patience,
// is refused with the reason; the caller names the folder and what it was doing.

#include "model/Result.h"

#include <QString>

#include <chrono>

class FolderLock
{
public:
    static Result<FolderLock> take(const QString &folder, std::chrono::milliseconds patience);

    FolderLock(FolderLock &&other) noexcept;
    FolderLock &operator=(FolderLock &&other) noexcept;
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd);

    int m_fd = -1;
};
