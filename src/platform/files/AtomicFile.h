#pragma once

// Files the user owns are replaced in one step: the bytes go to a part file in the same folder
// (PartFiles.h), which then takes the old file's place, so a reader never sees half a file. The
// rename replaces the name itself: a symbolic link there is replaced by the file, and whatever it
// pointed at is left alone, so a save never writes outside the folder of the name it was given.
// A read-only file is refused, as the person made it so; its folder decides only for new files.
//
// Threads: any. Failure: the old file stays as it was, and no part file is left behind.

#include "model/Result.h"

#include <QByteArray>
#include <QString>

namespace AtomicFile {

// Fails with the system's description when the folder or the file cannot be written; the caller
// names the file and what it was doing.
Result<void> write(const QString &path, const QByteArray &bytes);

// Writes a new file at `path` the same way, but never in place of a file of that name, not even
// one another program makes at the same moment: false, with nothing written, when the name is
// taken.
Result<bool> writeNew(const QString &path, const QByteArray &bytes);

} // namespace AtomicFile
