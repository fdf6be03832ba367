#pragma once

// Copying a whole folder under a name nobody else can take half-way. The tree is built under a
// hidden name beside the destination and given the destination's name only when it is whole, never
// over an item that has that name meanwhile; a copy that fails (a full disk, an unreadable file, a
// folder that cannot be written) removes what it made and leaves nothing under any name.
//
// Regular files are copied by the kernel where the file systems allow it (FileCopy.h) and keep
// their permissions; folders keep theirs; symbolic links are copied as links, never followed; other
// special files (pipes, sockets, devices) are left out.
//
// Threads: any; nothing is shared. The editor runs it on the copy pool (CopyPool.h): a project's media can
// take many seconds to copy.
//
// Failure: a sentence naming the item and the system's reason.

#include "model/Result.h"

#include <QString>
#include <QStringList>

namespace FolderCopy {

// Copies `source` to `destination`, leaving out the items directly inside `source` whose names
// are in `leftOut`.
Result<void> copy(const QString &source, const QString &destination, const QStringList &leftOut = {});

} // namespace FolderCopy
