/*
 * Copies a file in two stages and compares files by content. PendingCopy::make() fills a temporary
 * file through copyBytes(), which calls copyChunk() until the size measured at the start has been
 * moved. The PendingCopy then owns that file through its path: place() or replace() gives the file
 * its final name and clears the path, and the destructor removes whatever a path still names. A
 * non-empty path thus means that there is a file left to name or remove.
 */
#include "platform/files/FileCopy.h"

#include "model/Try.h"
#include "platform/files/FileDescriptor.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 1 MiB, the size of the copy buffer and of each block compared.
constexpr size_t kChunk = size_t(1) << 20;

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// Reads until `size` bytes are in or the file ends; the count read, or -1 with errno set.
ssize_t readFully(int fd, char *buffer, size_t size)
{
    size_t total = 0;
    // One read may return less than was asked for, so a total below `size` means the end of the
    // file. sameContents() relies on this to keep its two files in step.
    while (total < size) {
        const ssize_t count = ::read(fd, buffer + total, size - total);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return -1;
        if (count == 0)
            break;
        total += size_t(count);
    }
    return ssize_t(total);
}

bool writeFully(int fd, const char *buffer, size_t size)
{
    while (size > 0) {
        const ssize_t count = ::write(fd, buffer, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        // A write may take only part of the buffer; the next one goes on from the first byte not
        // yet written.
        buffer += count;
        size -= size_t(count);
    }
    return true;
}

// Moves up to `length` bytes with the kernel's copy, else through a buffer when the file systems
// cannot copy between themselves. The count moved (0 at the end of the source), or -1 with errno.
ssize_t copyChunk(int from, int to, size_t length, bool &kernelCopy)
{
    if (kernelCopy) {
        // The null offsets make the call use and advance the descriptors' own positions, so the
        // buffered path can carry on exactly where the kernel's copy stopped.
        const ssize_t count = ::copy_file_range(from, nullptr, to, nullptr, length, 0);
        if (count >= 0 || (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP))
            return count;
        // The caller keeps this flag, so the remaining chunks go straight to the buffer instead of
        // failing here again.
        kernelCopy = false;
    }
    // Allocated once per thread and reused by later copies on it.
    static thread_local std::unique_ptr<char[]> buffer(new char[kChunk]);
    // At most 1 MiB moves per call here, even when `length` is 1 GiB; copyBytes() subtracts what
    // was really moved.
    const ssize_t count = readFully(from, buffer.get(), std::min(length, kChunk));
    if (count <= 0)
        return count;
    return writeFully(to, buffer.get(), size_t(count)) ? count : -1;
}

// Copies the source's `size` bytes; a source that ends early has changed under the copy.
Result<void> copyBytes(int from, int to, qint64 size, const QString &source, const QString &folder)
{
    bool kernelCopy = true;
    qint64 left = size;
    while (left > 0) {
        // Each request is capped at 1 GiB: 2.5 GiB is asked for as 1, 1 and 0.5 GiB if every call
        // moves all it was asked to. An empty source skips the loop and gives an empty copy.
        const ssize_t count
            = copyChunk(from, to, size_t(std::min<qint64>(left, qint64(1) << 30)), kernelCopy);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return Error {QStringLiteral("Could not copy %1 to %2: %3.").arg(source, folder, reason(errno))};
        if (count == 0)
            return Error {
                QStringLiteral("Could not copy %1: the file changed while it was being copied.").arg(source)};
        left -= count;
    }
    return {};
}

} // namespace

namespace FileCopy {

PendingCopy::PendingCopy(QString path)
    : m_path(std::move(path))
{
}

// The other object is left with an empty path, so its destructor does not remove the file that now
// belongs to this one.
PendingCopy::PendingCopy(PendingCopy &&other) noexcept
    : m_path(std::exchange(other.m_path, QString()))
{
}

PendingCopy::~PendingCopy()
{
    if (!m_path.isEmpty())
        ::unlink(encoded(m_path).constData());
}

Result<PendingCopy> PendingCopy::make(const QString &source, const QString &folder)
{
    // Without O_NONBLOCK, opening a named pipe would wait for a writer; this way the open returns
    // and the file type check below refuses it.
    const FileDescriptor from(::open(encoded(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (from.get() < 0 || ::fstat(from.get(), &status) != 0)
        return Error {QStringLiteral("Could not read %1: %2.").arg(source, reason(errno))};
    if (!S_ISREG(status.st_mode))
        return Error {QStringLiteral("Could not read %1: it is not a file.").arg(source)};
    ::posix_fadvise(from.get(), 0, 0, POSIX_FADV_SEQUENTIAL);

    // The temporary file sits in the destination's folder because a rename cannot cross file
    // systems. mkostemp() writes the chosen name over the X's, so the array must be writable and
    // is read again afterwards.
    QByteArray name = encoded(QDir(folder).filePath(QStringLiteral(".copying-XXXXXX")));
    const FileDescriptor to(::mkostemp(name.data(), O_CLOEXEC));
    if (to.get() < 0)
        return Error {QStringLiteral("Could not write to the folder %1: %2.").arg(folder, reason(errno))};
    // From here the file has an owner: if the copying below fails, the early return destroys
    // `copy` and removes the partial file.
    PendingCopy copy(QFile::decodeName(name));
    ::fchmod(to.get(), (status.st_mode & 0777) | S_IRUSR | S_IWUSR);
    TRY(copyBytes(from.get(), to.get(), status.st_size, source, folder));
    return copy;
}

Result<bool> PendingCopy::place(const QString &destination)
{
    const QByteArray from = encoded(m_path);
    const QByteArray to = encoded(destination);
    int placed = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (placed != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // File systems without a no-replace rename still refuse a link over an existing name.
        placed = ::link(from.constData(), to.constData());
        // The link gave the file a second name, so the temporary one has to go.
        if (placed == 0)
            ::unlink(from.constData());
    }
    // Covers both the rename and the link. The path is kept, so the caller can try another name.
    if (placed != 0 && errno == EEXIST)
        return false;
    if (placed != 0)
        return Error {QStringLiteral("Could not name the copy %1: %2.").arg(destination, reason(errno))};
    // Gives up ownership, so the destructor leaves the placed file alone.
    m_path.clear();
    return true;
}

Result<void> PendingCopy::replace(const QString &destination)
{
    if (::rename(encoded(m_path).constData(), encoded(destination).constData()) != 0)
        return Error {QStringLiteral("Could not name the copy %1: %2.").arg(destination, reason(errno))};
    m_path.clear();
    return {};
}

bool sameContents(const QString &first, const QString &second)
{
    const FileDescriptor a(::open(encoded(first).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    const FileDescriptor b(::open(encoded(second).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat statusA {}, statusB {};
    // The descriptors are checked before fstat() uses them, and files of different sizes are told
    // apart without reading any content.
    if (a.get() < 0 || b.get() < 0 || ::fstat(a.get(), &statusA) != 0 || ::fstat(b.get(), &statusB) != 0
        || !S_ISREG(statusA.st_mode) || !S_ISREG(statusB.st_mode) || statusA.st_size != statusB.st_size)
        return false;
    ::posix_fadvise(a.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    ::posix_fadvise(b.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    const std::unique_ptr<char[]> bufferA(new char[kChunk]), bufferB(new char[kChunk]);
    for (;;) {
        const ssize_t countA = readFully(a.get(), bufferA.get(), kChunk);
        const ssize_t countB = readFully(b.get(), bufferB.get(), kChunk);
        // The counts are checked first, because -1 turned into a size would make memcmp() run far
        // past the buffers. A failed read of the second file shows up as unequal counts.
        if (countA < 0 || countA != countB || std::memcmp(bufferA.get(), bufferB.get(), size_t(countA)) != 0)
            return false;
        // Both files ended together with no difference found; two empty files get here in the
        // first round.
        if (countA == 0)
            return true;
    }
}

} // namespace FileCopy
