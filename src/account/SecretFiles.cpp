#include "SecretFiles.h"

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
    return Error{QStringLiteral("Could not %1 %2: %3.")
                     .arg(action, QFileInfo(path).fileName(), QString::fromLocal8Bit(std::strerror(code)))};
}

// Closes a descriptor when the scope ends.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

bool writeAll(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t written = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

namespace SecretFiles {

std::optional<QByteArray> read(const QString &path)
{
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)
        || status.st_size > kMaxBytes)
        return std::nullopt;
    QByteArray content(kMaxBytes + 1, Qt::Uninitialized);
    qsizetype total = 0;
    while (total < content.size()) {
        const ssize_t count = ::read(file.get(), content.data() + total, size_t(content.size() - total));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        total += count;
    }
    if (total > kMaxBytes)
        return std::nullopt;
    content.truncate(total);
    return content;
}

Result<void> makeFolder(const QString &folder)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString path;
    for (const QString &component : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + component;
        const QByteArray native = QFile::encodeName(path);
        if (::mkdir(native.constData(), 0700) == 0) {
            ::chmod(native.constData(), 0700);
            continue;
        }
        if (errno != EEXIST)
            return systemError(QStringLiteral("create"), path, errno);
    }
    if (!QFileInfo(absolute).isDir())
        return systemError(QStringLiteral("create"), absolute, ENOTDIR);
    return {};
}

Result<void> write(const QString &path, const QByteArray &data)
{
    const QFileInfo target(path);
    QByteArray pattern = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName())
        + ".XXXXXX";
    const Descriptor file(::mkostemp(pattern.data(), O_CLOEXEC));
    if (file.get() < 0)
        return systemError(QStringLiteral("write"), path, errno);
    const bool written
        = ::fchmod(file.get(), 0600) == 0 && writeAll(file.get(), data) && ::fsync(file.get()) == 0;
    if (!written || ::rename(pattern.constData(), QFile::encodeName(path).constData()) != 0) {
        const int code = errno;
        ::unlink(pattern.constData());
        return systemError(QStringLiteral("write"), path, code);
    }
    return {};
}

} // namespace SecretFiles
