#pragma once

// Reading a file that someone else may have put anything at: a folder, a named pipe or a device in
// its place must neither block the caller nor be read as the file.

#include "model/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace RegularFile {

// The content of the regular file at `path` (a symbolic link is followed), or none when it is
// missing, unreadable, not a regular file or larger than `maxBytes`. Never blocks on a pipe.
std::optional<QByteArray> read(const QString &path, qint64 maxBytes);

// The same, or the reason as an errno value for the caller to word: the system's own for a file
// that is missing or cannot be read, EISDIR for a folder, EINVAL for any other kind of file and
// EFBIG for one larger than `maxBytes`, which is refused before it is read.
Result<QByteArray, int> readOrErrno(const QString &path, qint64 maxBytes);

} // namespace RegularFile
