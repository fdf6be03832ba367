#pragma once

// What tells one state of a file from the next without reading it: the file itself (device and
// inode, new with every atomic replacement), its size and the time it was last written, to the
// nanosecond.
//
// Threads: any.

#include <QString>

#include <optional>

struct FileStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;

    bool operator==(const FileStamp &other) const = default;

    // The stamp of the file at `path`, a link followed; none when nothing is there.
    static std::optional<FileStamp> of(const QString &path);
};
