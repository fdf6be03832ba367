#include "platform/files/AtomicFile.h"

#include "model/Try.h"
#include "platform/files/PartFiles.h"
#include "platform/files/RegularFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Error systemError(int code)
{
    return Error {QString::fromLocal8Bit(std::strerror(code))};
}

// The process's file mode creation mask, read from /proc: umask() reports it only by setting it,
// which would change it for a moment under every other thread. The usual 022 where /proc is not.
mode_t creationMask()
{
    const std::optional<QByteArray> status = RegularFile::read(QStringLiteral("/proc/self/status"), 1 << 20);
    for (const QByteArray &line : status.value_or(QByteArray()).split('\n'))
        if (line.startsWith("Umask:"))
            return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8));
    return S_IWGRP | S_IWOTH;
}

// The mode the replaced file had, so a save keeps who may read it; a new file (or a link in the
// name's place) gets the mode a file created here would get.
mode_t modeFor(const QByteArray &name)
{
    struct stat status {};
    if (::lstat(name.constData(), &status) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 07777;
    return (S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH) & ~creationMask();
}

// A regular file the person may not write is theirs to protect; the rename would not ask.
bool isReadOnlyFile(const QByteArray &name)
{
    struct stat status {};
    return ::lstat(name.constData(), &status) == 0 && S_ISREG(status.st_mode)
        && ::access(name.constData(), W_OK) != 0 && errno == EACCES;
}

// Written until every byte is in: a short write (a full disk, a file size limit) then shows as the
// next write's error, and the part never takes the old file's place.
Result<void> writeAll(int fd, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return systemError(written < 0 ? errno : ENOSPC);
        done += written;
    }
    if (::fsync(fd) != 0)
        return systemError(errno);
    return {};
}

// The rename lives in the folder's entries: until they reach the disk, a power cut can bring back
// the old file, or none. A file system that cannot sync a folder has nothing to lose there.
Result<void> syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    const int synced = ::fsync(fd);
    const int code = errno;
    ::close(fd);
    if (synced != 0 && code != EINVAL && code != EROFS)
        return systemError(code);
    return {};
}

// Opens `part` and fills it with `bytes`, held by this writer and with the mode the file at `name`
// is to have.
Result<void> fillPart(QTemporaryFile &part, const QByteArray &name, const QByteArray &bytes)
{
    if (!part.open())
        return Error {part.errorString()};
    PartFiles::hold(part);
    if (::fchmod(part.handle(), modeFor(name)) != 0)
        return systemError(errno);
    return writeAll(part.handle(), bytes);
}

// The part, complete, takes `name` unless a file has it: true once it has. A file system that
// cannot rename without replacing still links without replacing; the part itself is removed with
// its QTemporaryFile either way.
Result<bool> placeWithoutReplacing(const QByteArray &part, const QByteArray &name)
{
    if (::renameat2(AT_FDCWD, part.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) {
        if (errno == EEXIST)
            return false;
        return systemError(errno);
    }
    if (::link(part.constData(), name.constData()) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    return systemError(errno);
}

} // namespace

namespace AtomicFile {

Result<void> write(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    const QByteArray name = QFile::encodeName(target.absoluteFilePath());
    if (isReadOnlyFile(name))
        return systemError(EACCES);
    PartFiles::removeLeftovers(target.absoluteDir(), QDateTime::currentDateTimeUtc());
    QTemporaryFile part(PartFiles::partTemplate(target));
    TRY(fillPart(part, name, bytes));
    if (std::rename(QFile::encodeName(part.fileName()).constData(), name.constData()) != 0)
        return systemError(errno);
    part.setAutoRemove(false);
    return syncFolder(QFile::encodeName(target.absolutePath()));
}

Result<bool> writeNew(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    const QByteArray name = QFile::encodeName(target.absoluteFilePath());
    QTemporaryFile part(PartFiles::partTemplate(target));
    TRY(fillPart(part, name, bytes));
    const QByteArray partName = QFile::encodeName(part.fileName());
    TRY_LET(const bool placed, placeWithoutReplacing(partName, name));
    if (!placed)
        return false;
    // A rename leaves nothing at the part's name; a link leaves the part for its own removal.
    if (::access(partName.constData(), F_OK) != 0)
        part.setAutoRemove(false);
    TRY(syncFolder(QFile::encodeName(target.absolutePath())));
    return true;
}

} // namespace AtomicFile
