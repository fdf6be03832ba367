/*
 * Opens a file without waiting and checks its kind on the descriptor, not the path, so the file
 * checked is the file read. readOrErrno opens through that check and reads under a byte limit;
 * read does the same and drops the reason. Errors stay plain errno values until reason words them.
 */
#include "platform/files/RegularFile.h"

#include "model/Try.h"
#include "platform/files/FileDescriptor.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace RegularFile {

namespace {

int kindError(const struct stat &status)
{
    return S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
}

} // namespace

std::optional<QByteArray> read(const QString &path, qint64 maxBytes)
{
    Result<QByteArray, int> content = readOrErrno(path, maxBytes);
    return content ? std::optional<QByteArray>(std::move(content).value()) : std::nullopt;
}

Result<std::unique_ptr<FileDescriptor>, int> open(const QString &path)
{
    auto file = std::make_unique<FileDescriptor>(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (file->get() < 0 || ::fstat(file->get(), &status) != 0)
        return errno;
    if (!S_ISREG(status.st_mode))
        return kindError(status);
    return file;
}

QString reason(int error)
{
    if (error == EINVAL)
        return QStringLiteral("it is not a regular file");
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray heldPath(const FileDescriptor &file)
{
    return "/proc/self/fd/" + QByteArray::number(file.get());
}

Result<QByteArray, int> readOrErrno(const QString &path, qint64 maxBytes)
{
    TRY_LET(const std::unique_ptr<FileDescriptor> opened, open(path));
    const FileDescriptor &file = *opened;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return errno;
    if (status.st_size > maxBytes)
        return EFBIG;
    // One byte more than the size the file had, so that a file that grew meanwhile shows it.
    QByteArray content(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    qsizetype total = 0;
    for (;;) {
        if (total == content.size()) {
            if (total > maxBytes)
                return EFBIG;
            // Doubles, capped one byte past the limit. With maxBytes 100 and a file first seen at
            // 30 bytes, the buffer goes 31, 62, 101; filling all 101 shows the file is too large.
            content.resize(qsizetype(std::min<qint64>(qint64(total) * 2, maxBytes + 1)));
        }
        const ssize_t count = ::read(file.get(), content.data() + total, size_t(content.size() - total));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno;
        if (count == 0)
            break;
        total += count;
    }
    if (total > maxBytes)
        return EFBIG;
    // Cuts the spare byte, and more if the file shrank, since that part of the buffer was never
    // initialised.
    content.truncate(total);
    return content;
}

} // namespace RegularFile
