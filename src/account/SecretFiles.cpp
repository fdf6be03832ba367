/*
 * Reads and replaces small private files through POSIX calls. write() fills a temporary file
 * beside the target and renames it over the target, so a failure before the rename leaves the old
 * content in place. It does not create the folder: makeFolder() has to come first where that may
 * be missing.
 */
#include "SecretFiles.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/RegularFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Error systemError(const QString &action, const QString &path, int code)
{
    return Error {QStringLiteral("Could not %1 %2: %3.")
                      .arg(action, QFileInfo(path).fileName(), QString::fromLocal8Bit(std::strerror(code)))};
}

bool writeAll(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t written = ::write(fd, data.constData() + done, size_t(data.size() - done));
        // A signal came before any byte was written, so the same call is simply repeated.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        // write() may take less than it was given: if 4096 of 5000 bytes went out, the next round
        // sends the other 904.
        done += written;
    }
    return true;
}

} // namespace

namespace SecretFiles {

std::optional<QByteArray> read(const QString &path)
{
    return RegularFile::read(path, kMaxBytes);
}

Result<void> makeFolder(const QString &folder)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString path;
    // For /home/a/b this tries /home, /home/a and /home/a/b in turn; EEXIST is the normal answer
    // for those already there.
    for (const QString &component : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + component;
        const QByteArray native = QFile::encodeName(path);
        // The umask can take bits away from mkdir's mode, so a new folder gets its mode set again.
        if (::mkdir(native.constData(), 0700) == 0) {
            ::chmod(native.constData(), 0700);
            continue;
        }
        if (errno != EEXIST)
            return systemError(QStringLiteral("create"), path, errno);
    }
    // mkdir also answers EEXIST when a plain file has the name, so the end result is checked here.
    if (!QFileInfo(absolute).isDir())
        return systemError(QStringLiteral("create"), absolute, ENOTDIR);
    return {};
}

Result<void> write(const QString &path, const QByteArray &data)
{
    const QFileInfo target(path);
    QByteArray pattern
        = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName()) + ".XXXXXX";
    // mkostemp writes the name it chose into pattern, which the rename and the clean-up below rely
    // on.
    const FileDescriptor file(::mkostemp(pattern.data(), O_CLOEXEC));
    if (file.get() < 0)
        return systemError(QStringLiteral("write"), path, errno);
    // The data is synced before the rename, so that the final name does not come to stand for
    // content still on its way to the disk.
    const bool written
        = ::fchmod(file.get(), 0600) == 0 && writeAll(file.get(), data) && ::fsync(file.get()) == 0;
    if (!written || ::rename(pattern.constData(), QFile::encodeName(path).constData()) != 0) {
        // Saved first, because unlink() may overwrite errno.
        const int code = errno;
        ::unlink(pattern.constData());
        return systemError(QStringLiteral("write"), path, code);
    }
    return {};
}

} // namespace SecretFiles
