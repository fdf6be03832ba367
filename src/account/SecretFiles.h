#pragma once

// Small owner-only files: the account token and the account cache. A reader never sees a
// half-written file, and a written file is never readable by others, not even for a moment: it is
// created with mode 0600 under a temporary name in its folder and then renamed into place.

#include "model/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace SecretFiles {

// The largest file read: a token or a cache is a few kilobytes; anything bigger is not ours.
inline constexpr qint64 kMaxBytes = 64 * 1024;

// The content of the regular file at `path` (a symbolic link is followed), or none when it is
// missing, unreadable, not a regular file or larger than kMaxBytes. Never blocks on a pipe.
std::optional<QByteArray> read(const QString &path);

// Creates `folder` and its missing parents with mode 0700; folders that exist keep their mode.
Result<void> makeFolder(const QString &folder);

// Replaces the file at `path` with `data` in one step; the file has mode 0600. A symbolic link at
// `path` is replaced, not followed.
Result<void> write(const QString &path, const QByteArray &data);

} // namespace SecretFiles
