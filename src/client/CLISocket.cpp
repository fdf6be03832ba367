#include "CLISocket.h"

#include "model/plain/ProfileName.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

std::string homeFolder()
{
    const std::string home = environment("HOME");
    if (!home.empty())
        return home;
    const passwd *entry = getpwuid(getuid());
    return entry ? entry->pw_dir : "";
}

Failure failure(const std::string &what, int error)
{
    return Failure {what + std::strerror(error)};
}

int newSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

bool connectTo(int fd, const std::string &path)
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
bool answers(const std::string &path)
{
    const int probe = newSocket();
    if (probe < 0)
        return false;
    const bool connected = connectTo(probe, path);
    ::close(probe);
    return connected;
}

// Only this user's socket that nothing answers on, left by an earlier run, makes way. Anything else
// at the path (a live socket, a file, a folder, a link, someone else's socket) is not ours to
// delete: it stays, and the bind then fails saying why.
void clearStaleSocket(const std::string &path, const std::string &file)
{
    struct stat status {};
    if (lstat(file.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != getuid())
        return;
    if (!answers(path))
        unlink(file.c_str());
}

} // namespace

namespace CLISocket {

std::string supportFolder()
{
    std::string data = environment("XDG_DATA_HOME");
    if (!data.starts_with('/'))
        data = homeFolder() + "/.local/share";
    return data + "/Vistrel";
}

std::string path()
{
    const std::string folder = supportFolder();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return pathIn(folder, Profile::current(), getuid());
}

std::string pathIn(const std::string &folder, const std::optional<std::string> &profile, uid_t user)
{
    const std::string name = profile ? "cli-" + *profile + ".sock" : "cli.sock";
    const std::string inFolder = folder + '/' + name;
    if (inFolder.size() < static_cast<std::size_t>(longPathBytes))
        return inFolder;
    const std::string suffix = profile ? '-' + *profile : std::string();
    return "/tmp/vistrel-cli-" + std::to_string(user) + suffix + ".sock";
}

std::string fileName(const std::string &path)
{
    return path.substr(0, static_cast<std::size_t>(addressPathBytes));
}

sockaddr_un address(const std::string &path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string file = fileName(path);
    std::memcpy(address.sun_path, file.data(), file.size());
    return address;
}

std::optional<int> connect(const std::string &path)
{
    struct stat status {};
    if (lstat(fileName(path).c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != getuid())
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

Outcome<Listener> listen(const std::string &path)
{
    Listener listener;
    listener.file = fileName(path);
    listener.fd = newSocket();
    if (listener.fd < 0)
        return failure("socket() failed: ", errno);
    // errno is read before anything else runs: building the message allocates, and that may set it.
    const auto fail = [&](const char *what) {
        const int error = errno;
        ::close(listener.fd);
        return failure(what + path + ": ", error);
    };

    clearStaleSocket(path, listener.file);
    const sockaddr_un address = CLISocket::address(path);
    if (bind(listener.fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return fail("Could not bind ");
    struct stat status {};
    if (chmod(listener.file.c_str(), S_IRUSR | S_IWUSR) != 0 || lstat(listener.file.c_str(), &status) != 0)
        return fail("Could not bind ");
    listener.device = status.st_dev;
    listener.inode = status.st_ino;

    fcntl(listener.fd, F_SETFL, fcntl(listener.fd, F_GETFL) | O_NONBLOCK);
    // Clients come in bursts (an assistant starts tens of calls at once); past the backlog each
    // one's connect() sleeps until the server has accepted the ones before it.
    if (::listen(listener.fd, SOMAXCONN) != 0)
        return fail("Could not listen on ");
    return listener;
}

void close(Listener &listener)
{
    if (listener.fd < 0)
        return;
    ::close(listener.fd);
    listener.fd = -1;
    struct stat status {};
    if (lstat(listener.file.c_str(), &status) == 0 && status.st_dev == listener.device
        && status.st_ino == listener.inode)
        unlink(listener.file.c_str());
}

} // namespace CLISocket
