#include "CLISocket.h"

#include "model/DevProfile.h"

#include <QDir>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString homeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty())
        return home;
    const passwd *entry = getpwuid(getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_dir) : QString();
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

Error failure(const QString &what, int error)
{
    return Error {what + systemError(error)};
}

int newSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

bool connectTo(int fd, const QString &path)
{
    const sockaddr_un address = CLISocket::address(path);
    int result;
    do {
        result = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    } while (result < 0 && errno == EINTR);
    return result == 0;
}

uid_t peerUser(int fd)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return static_cast<uid_t>(-1);
    return credentials.uid;
}

// Whether something listens on the socket file at `path` right now.
bool answers(const QString &path)
{
    const int probe = newSocket();
    if (probe < 0)
        return false;
    const bool connected = connectTo(probe, path);
    ::close(probe);
    return connected;
}

// A stale socket from an earlier run, or any other file, makes way; a live socket stays.
void clearPath(const QString &path, const QByteArray &file)
{
    struct stat status {};
    if (lstat(file.constData(), &status) != 0)
        return;
    if (S_ISSOCK(status.st_mode) && answers(path))
        return;
    unlink(file.constData());
}

} // namespace

namespace CLISocket {

QString supportFolder()
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (!data.startsWith(QLatin1Char('/')))
        data = homeFolder() + QLatin1String("/.local/share");
    return data + QLatin1String("/Vistrel");
}

QString path()
{
    const QString folder = supportFolder();
    QDir().mkpath(folder);
    return pathIn(folder, DevProfile::name(), getuid());
}

QString pathIn(const QString &folder, const std::optional<QString> &profile, uid_t user)
{
    const QString name = profile ? QStringLiteral("cli-%1.sock").arg(*profile) : QStringLiteral("cli.sock");
    const QString inFolder = folder + QLatin1Char('/') + name;
    if (inFolder.toUtf8().size() < longPathBytes)
        return inFolder;
    const QString suffix = profile ? QLatin1Char('-') + *profile : QString();
    return QStringLiteral("/tmp/vistrel-cli-%1%2.sock").arg(user).arg(suffix);
}

QByteArray fileName(const QString &path)
{
    return path.toUtf8().left(addressPathBytes);
}

sockaddr_un address(const QString &path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray file = fileName(path);
    std::memcpy(address.sun_path, file.constData(), static_cast<size_t>(file.size()));
    return address;
}

std::optional<int> connect(const QString &path)
{
    struct stat status {};
    if (lstat(fileName(path).constData(), &status) != 0 || !S_ISSOCK(status.st_mode)
        || status.st_uid != getuid())
        return std::nullopt;
    const int fd = newSocket();
    if (fd < 0)
        return std::nullopt;
    if (!connectTo(fd, path) || peerUser(fd) != getuid()) {
        ::close(fd);
        return std::nullopt;
    }
    return fd;
}

Result<Listener> listen(const QString &path)
{
    Listener listener;
    listener.file = fileName(path);
    listener.fd = newSocket();
    if (listener.fd < 0)
        return failure(QStringLiteral("socket() failed: "), errno);
    // errno is read before anything else runs: building the message allocates, and that may set it.
    const auto fail = [&](const QString &what) {
        const int error = errno;
        ::close(listener.fd);
        return failure(what.arg(path), error);
    };

    clearPath(path, listener.file);
    const sockaddr_un address = CLISocket::address(path);
    if (bind(listener.fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return fail(QStringLiteral("Could not bind %1: "));
    struct stat status {};
    if (chmod(listener.file.constData(), S_IRUSR | S_IWUSR) != 0
        || lstat(listener.file.constData(), &status) != 0)
        return fail(QStringLiteral("Could not bind %1: "));
    listener.device = status.st_dev;
    listener.inode = status.st_ino;

    fcntl(listener.fd, F_SETFL, fcntl(listener.fd, F_GETFL) | O_NONBLOCK);
    // Clients come in bursts (an assistant starts tens of calls at once); past the backlog each
    // one's connect() sleeps until the server has accepted the ones before it.
    if (::listen(listener.fd, SOMAXCONN) != 0)
        return fail(QStringLiteral("Could not listen on %1: "));
    return listener;
}

void close(Listener &listener)
{
    if (listener.fd < 0)
        return;
    ::close(listener.fd);
    listener.fd = -1;
    struct stat status {};
    if (lstat(listener.file.constData(), &status) == 0 && status.st_dev == listener.device
        && status.st_ino == listener.inode)
        unlink(listener.file.constData());
}

} // namespace CLISocket
