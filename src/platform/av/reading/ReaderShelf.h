#pragma once

// Picture readers kept open between the sources that use them, for callers that make a source per
// request (a still for the command line): opening a reader parses the file's index, probes the
// stream and starts a decoder's threads, a good part of one still's time. A source takes a reader
// off the shelf instead of opening one, and puts its readers back when it goes.
//
// A reader is handed out only for the very file it opened: the file's device, inode, size and
// modification time are noted when the reader opens and compared when it is taken, so a file
// written over or replaced since is opened afresh, and its old reader closed. The shelf keeps a
// few readers, the least recently put back going first, and only readers idle: each is used by
// one source at a time.
//
// Threads: any thread; take and put are short and hold a lock.

#include "platform/av/reading/ExactFrameReader.h"

#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace av {

// What tells one version of a file from another.
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modified = 0;

    // The file at `path` as it is now; nothing when it cannot be read.
    static std::optional<FileStamp> of(const QString &path);
    bool operator==(const FileStamp &) const = default;
};

class ReaderShelf
{
public:
    // Which reader: a stream of a file, decoding on a number of threads.
    struct Key
    {
        QString path;
        int streamIndex = -1;
        int threads = 1;
        bool operator==(const Key &) const = default;
    };

    struct Shelved
    {
        Key key;
        FileStamp stamp;
        std::unique_ptr<ExactFrameReader> reader;
    };

    explicit ReaderShelf(int capacity);

    // The reader of `key` put back last, when its file is unchanged; nothing else.
    std::optional<Shelved> take(const Key &key);
    // Keeps `reader` for a later take; beyond the capacity the oldest is closed.
    void put(Shelved reader);

private:
    const int m_capacity;
    std::mutex m_lock;
    // Oldest first.
    std::vector<Shelved> m_readers;
};

} // namespace av
