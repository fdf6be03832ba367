#pragma once

// Copying a file under a name nobody else can take half-way, and telling two files apart by their
// bytes.
//
// A copy is made in two steps: the bytes go to a hidden temporary file in the destination's folder,
// and only the whole copy is then given its name: never over a file that has that name meanwhile,
// or, where the user chose to replace a file, over it in one rename.
// A copy that fails (a full disk, an unreadable source, a source that shrank while it was read)
// leaves no file behind under any name.
//
// Threads: any; nothing is shared. The editor runs these on the copy pool (CopyPool.h), since a copy or a
// comparison of a large file takes seconds.
//
// Failure: a sentence naming the file and the system's reason.

#include "model/Result.h"

#include <QString>

namespace FileCopy {

// A finished copy under its temporary name; removed when it goes unless it was placed.
class PendingCopy
{
public:
    // Copies the regular file `source` into a new hidden file in `folder`.
    static Result<PendingCopy> make(const QString &source, const QString &folder);

    PendingCopy(PendingCopy &&other) noexcept;
    PendingCopy &operator=(PendingCopy &&) = delete;
    ~PendingCopy();

    // Gives the copy the name `destination` unless something already has it: true when placed,
    // false when the name is taken (the copy stays pending).
    Result<bool> place(const QString &destination);
    // Gives the copy the name `destination`, in one step over whatever file has it: at every moment
    // the name holds the old file or the whole copy.
    Result<void> replace(const QString &destination);

private:
    explicit PendingCopy(QString path);

    QString m_path;
};

// True when both files can be read and hold the same bytes. Reads both side by side and stops at
// the first difference, so files that differ early are told apart at once.
bool sameContents(const QString &first, const QString &second);

} // namespace FileCopy
