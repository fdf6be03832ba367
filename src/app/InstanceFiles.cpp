/*
 * Wraps the client's lock and folder helpers in Qt strings and owned descriptors.
 */
#include "InstanceFiles.h"

#include "client/CLISocket.h"
#include "client/ProfileLock.h"
#include "model/workspace/DevProfile.h"

#include <QDir>

namespace InstanceFiles {

QString socketPathIn(const QString &folder, const std::optional<QString> &profile)
{
    // For the profile "dev" the name is app-dev.sock; without a profile it is app.sock.
    return folder + (profile ? QStringLiteral("/app-%1.sock").arg(*profile) : QStringLiteral("/app.sock"));
}

QString socketPath()
{
    const QString folder = QString::fromStdString(CLISocket::supportFolder());
    // A socket can't be created in a folder that does not exist, so the folder comes first.
    QDir().mkpath(folder);
    return socketPathIn(folder, DevProfile::name());
}

Result<std::unique_ptr<FileDescriptor>> tryLock(const QString &path)
{
    const Outcome<int> lock = ProfileLock::tryTake(path.toStdString());
    if (!lock)
        return Error {QString::fromStdString(lock.failure())};
    // A negative number is not a failure here: it becomes an empty pointer inside a successful
    // Result, so callers must test both.
    return *lock >= 0 ? std::make_unique<FileDescriptor>(*lock) : std::unique_ptr<FileDescriptor>();
}

std::unique_ptr<FileDescriptor> takeHandedLock(const QString &path)
{
    const int lock = ProfileLock::takeHanded(path.toStdString());
    return lock >= 0 ? std::make_unique<FileDescriptor>(lock) : nullptr;
}

} // namespace InstanceFiles
