#pragma once

// Reading a file that someone else may have put anything at: a folder, a named pipe or a device in
// its place must neither block the caller nor be read as the file.

#include "model/Result.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class FileDescriptor;

namespace RegularFile {

// The content of the regular file at `path` (a symbolic link is followed), or none when it is
// missing, unreadable, not a regular file or larger than `maxBytes`. Never blocks on a pipe.
std::optional<QByteArray> read(const QString &path, qint64 maxBytes);

// The same, or the reason as an errno value for the caller to word: the system's own for a file
// that is missing or cannot be read, EISDIR for a folder, EINVAL for any other kind of file and
// EFBIG for one larger than `maxBytes`, which is refused before it is read.
Result<QByteArray, int> readOrErrno(const QString &path, qint64 maxBytes);

// The regular file at `path` open for reading, or the reason as readOrErrno gives it. The open does
// not wait: a pipe or device put in the file's place is refused, never read.
Result<std::unique_ptr<FileDescriptor>, int> open(const QString &path);

// The reason for a read's errno value, to follow "Could not open <file>: ": "it is not a regular
// file" for the refusal of a pipe or device, the system's words otherwise.
QString reason(int error);

// The name under which a library that opens files by name reaches the open `file` itself, so that
// what it reads is the file that was checked, not whatever has taken its name since.
QByteArray heldPath(const FileDescriptor &file);

} // namespace RegularFile
