#pragma once

// Reading a file that someone else may have put anything at: a folder, a named pipe or a device in
// its place must neither block the caller nor be read as the file.

#include <QByteArray>
#include <QString>

#include <optional>

namespace RegularFile {

// The content of the regular file at `path` (a symbolic link is followed), or none when it is
// missing, unreadable, not a regular file or larger than `maxBytes`. Never blocks on a pipe.
std::optional<QByteArray> read(const QString &path, qint64 maxBytes);

} // namespace RegularFile
