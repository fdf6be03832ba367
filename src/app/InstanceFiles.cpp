#include "InstanceFiles.h"

#include "client/CLISocket.h"
#include "client/ProfileLock.h"
#include "model/workspace/DevProfile.h"

#include <QCryptographicHash>
#include <QDir>

#include <unistd.h>

namespace InstanceFiles {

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
    const QString folder = QString::fromStdString(CLISocket::supportFolder());
    QDir().mkpath(folder);
    return socketPathIn(folder, DevProfile::name(), getuid());
}

Result<std::unique_ptr<FileDescriptor>> tryLock(const QString &path)
{
    const Outcome<int> lock = ProfileLock::tryTake(path.toStdString());
    if (!lock)
        return Error {QString::fromStdString(lock.failure())};
    return *lock >= 0 ? std::make_unique<FileDescriptor>(*lock) : std::unique_ptr<FileDescriptor>();
}

std::unique_ptr<FileDescriptor> takeHandedLock(const QString &path)
{
    const int lock = ProfileLock::takeHanded(path.toStdString());
    return lock >= 0 ? std::make_unique<FileDescriptor>(lock) : nullptr;
}

} // namespace InstanceFiles
