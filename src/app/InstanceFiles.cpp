#include "InstanceFiles.h"

#include "cli/CLISocket.h"

#include <QFileInfo>

#include <cerrno>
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

} // namespace

namespace InstanceFiles {

QString socketPathBeside(const QString &commandSocket)
{
    const QFileInfo info(commandSocket);
    QString name = info.fileName();
    name.replace(name.indexOf(QLatin1String("cli")), 3, QLatin1String("app"));
    return info.path() + QLatin1Char('/') + name;
}

QString socketPath()
{
    return socketPathBeside(CLISocket::path());
}

QString lockPath()
{
    QString path = socketPath();
    path.chop(4);
    return path + QLatin1String("lock");
}

Result<std::unique_ptr<FileDescriptor>> tryLock(const QString &path)
{
    const QByteArray file = CLISocket::fileName(path);
    auto lock = std::make_unique<FileDescriptor>(
        ::open(file.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (lock->get() < 0)
        return openFailure(path, errno);
    struct stat status
    {
    };
    if (fstat(lock->get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != getuid())
        return openFailure(path, EPERM);
    int result;
    do {
        result = flock(lock->get(), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return lock;
    if (errno == EWOULDBLOCK)
        return std::unique_ptr<FileDescriptor>();
    return openFailure(path, errno);
}

} // namespace InstanceFiles
