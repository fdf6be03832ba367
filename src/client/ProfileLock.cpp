#include "ProfileLock.h"

#include "CLISocket.h"
#include "model/DevProfile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Error openFailure(const QString &path, int error)
{
    return Error {
        QStringLiteral("Could not open %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)))};
}

bool isOwnRegularFile(const struct stat &status)
{
    return S_ISREG(status.st_mode) && status.st_uid == getuid();
}

// 0 when `fd` now holds the lock, else flock()'s errno.
int lockNow(int fd)
{
    int result;
    do {
        result = flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

namespace ProfileLock {

QString pathIn(const QString &folder, const std::optional<QString> &profile)
{
    return folder + (profile ? QStringLiteral("/app-%1.lock").arg(*profile) : QStringLiteral("/app.lock"));
}

QString path()
{
    const QString folder = CLISocket::supportFolder();
    QDir().mkpath(folder);
    return pathIn(folder, DevProfile::name());
}

Result<int> tryTake(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return openFailure(path, errno);
    struct stat status {};
    const int error = fstat(fd, &status) != 0 || !isOwnRegularFile(status) ? EPERM : lockNow(fd);
    if (error == 0)
        return fd;
    ::close(fd);
    if (error == EWOULDBLOCK)
        return -1;
    return openFailure(path, error);
}

void handOver(int lock)
{
    fcntl(lock, F_SETFD, 0);
    setenv(handedVariable, QByteArray::number(lock).constData(), 1);
}

int takeHanded(const QString &path)
{
    const char *named = std::getenv(handedVariable);
    bool number = false;
    const int fd = named ? QByteArray(named).toInt(&number) : -1;
    unsetenv(handedVariable);
    struct stat handed {}, file {};
    if (!number || fd < 0 || fstat(fd, &handed) != 0 || lstat(QFile::encodeName(path).constData(), &file) != 0
        || !sameFile(handed, file) || !isOwnRegularFile(handed))
        return -1;
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    if (lockNow(fd) == 0)
        return fd;
    ::close(fd);
    return -1;
}

} // namespace ProfileLock
