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
    const CLISocket::Address address(path);
    if (!address.get())
        return false;
    int result;
    do {
        result = ::connect(fd, address.get(), address.size());
    } while (result < 0 && errno == EINTR);
    return result == 0;
}

// Whether `alias`, a link in /proc/self/fd, leads to the folder open as `folder`; not when /proc is
// missing, or is something else mounted there.
bool leadsTo(const std::string &alias, int folder)
{
    struct stat viaAlias {}, direct {};
    return stat(alias.c_str(), &viaAlias) == 0 && fstat(folder, &direct) == 0
        && viaAlias.st_dev == direct.st_dev && viaAlias.st_ino == direct.st_ino;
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
void clearStaleSocket(const std::string &path)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != getuid())
        return;
    if (!answers(path))
        unlink(path.c_str());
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
    return pathIn(folder, Profile::current());
}

std::string pathIn(const std::string &folder, const std::optional<std::string> &profile)
{
    return folder + '/' + (profile ? "cli-" + *profile + ".sock" : "cli.sock");
}

Address::Address(const std::string &path)
{
    m_address.sun_family = AF_UNIX;
    if (path.size() < sizeof m_address.sun_path) {
        std::memcpy(m_address.sun_path, path.data(), path.size());
        return;
    }
    // A path without a folder is a name that no address holds, alias or not.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        m_error = ENAMETOOLONG;
        return;
    }
    const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    m_folder = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
        m_error = errno;
        return;
    }
    const std::string alias = "/proc/self/fd/" + std::to_string(m_folder);
    const std::string aliased = alias + path.substr(slash);
    if (aliased.size() >= sizeof m_address.sun_path || !leadsTo(alias, m_folder)) {
        m_error = ENAMETOOLONG;
        return;
    }
    std::memcpy(m_address.sun_path, aliased.data(), aliased.size());
}

Address::~Address()
{
    if (m_folder >= 0)
        ::close(m_folder);
}

const sockaddr *Address::get() const
{
    return m_error == 0 ? reinterpret_cast<const sockaddr *>(&m_address) : nullptr;
}

socklen_t Address::size() const
{
    return sizeof m_address;
}

int Address::error() const
{
    return m_error;
}

std::optional<int> connect(const std::string &path)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != getuid())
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
    listener.file = path;
    listener.fd = newSocket();
    if (listener.fd < 0)
        return failure("socket() failed: ", errno);
    // Callers pass errno, read before anything else runs: building the message allocates, and that
    // may set it.
    const auto fail = [&](const char *what, int error) {
        ::close(listener.fd);
        return failure(what + path + ": ", error);
    };

    clearStaleSocket(path);
    const Address address(path);
    if (!address.get())
        return fail("Could not bind ", address.error());
    if (bind(listener.fd, address.get(), address.size()) != 0)
        return fail("Could not bind ", errno);
    struct stat status {};
    if (chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 || lstat(path.c_str(), &status) != 0)
        return fail("Could not bind ", errno);
    listener.device = status.st_dev;
    listener.inode = status.st_ino;

    fcntl(listener.fd, F_SETFL, fcntl(listener.fd, F_GETFL) | O_NONBLOCK);
    // Clients come in bursts (an assistant starts tens of calls at once); past the backlog each
    // one's connect() sleeps until the server has accepted the ones before it.
    if (::listen(listener.fd, SOMAXCONN) != 0)
        return fail("Could not listen on ", errno);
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
