#include "InstanceFiles.h"

#include "client/CLISocket.h"
#include "model/DevProfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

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

QString lockPathIn(const QString &folder, const std::optional<QString> &profile)
{
    return folder + (profile ? QStringLiteral("/app-%1.lock").arg(*profile) : QStringLiteral("/app.lock"));
}

QString socketPathIn(const QString &folder, const std::optional<QString> &profile, uid_t user)
{
    const QString inFolder
        = folder + (profile ? QStringLiteral("/app-%1.sock").arg(*profile) : QStringLiteral("/app.sock"));
    if (inFolder.toUtf8().size() < CLISocket::longPathBytes)
        return inFolder;
    const QByteArray digest
        = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString suffix = profile ? QLatin1Char('-') + *profile : QString();
    return QStringLiteral("/tmp/vistrel-app-%1-%2%3.sock").arg(user).arg(QString::fromLatin1(digest), suffix);
}

QString socketPath()
{
    const QString folder = CLISocket::supportFolder();
    QDir().mkpath(folder);
    return socketPathIn(folder, DevProfile::name(), getuid());
}

QString lockPath()
{
    const QString folder = CLISocket::supportFolder();
    QDir().mkpath(folder);
    return lockPathIn(folder, DevProfile::name());
}

Result<std::unique_ptr<FileDescriptor>> tryLock(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    auto lock = std::make_unique<FileDescriptor>(
        ::open(file.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (lock->get() < 0)
        return openFailure(path, errno);
    struct stat status {};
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
