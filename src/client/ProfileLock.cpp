/*
 * Finds the profile's lock file, takes its lock with flock() and passes the held descriptor across
 * exec. path() joins folder() and pathIn() into the name that tryTake() opens. A process about to
 * exec calls handOver() on the descriptor it got; the program that follows calls takeHanded(),
 * which checks the descriptor against the file at the path before using it.
 */
#include "ProfileLock.h"

#include "CLISocket.h"
#include "model/plain/ProfileName.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Failure openFailure(const std::string &path, int error)
{
    return Failure {"Could not open " + path + ": " + std::strerror(error)};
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
        // LOCK_NB makes a held lock return EWOULDBLOCK at once instead of waiting for its holder.
        result = flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

// A folder itself, not a link to one, of this user's, that no one else may enter or write to.
bool isPrivateFolder(const std::string &path)
{
    // lstat() does not follow a link, so a link to a private folder fails the directory test.
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == getuid()
        && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The descriptor a decimal number names; none for anything else.
std::optional<int> descriptorNamed(const char *text)
{
    if (!text)
        return std::nullopt;
    const char *end = text + std::strlen(text);
    int fd = -1;
    const auto [stop, error] = std::from_chars(text, end, fd);
    if (error != std::errc() || stop != end || fd < 0)
        return std::nullopt;
    return fd;
}

} // namespace

namespace ProfileLock {

std::string pathIn(const std::string &folder, const std::optional<std::string> &profile)
{
    return folder + (profile ? "/app-" + *profile + ".lock" : std::string("/app.lock"));
}

std::string folder()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && isPrivateFolder(runtime)) {
        const std::string own = std::string(runtime) + "/vistrel";
        ::mkdir(own.c_str(), S_IRWXU);
        // The result of mkdir() is not used, since it also fails when the folder exists; this
        // check alone decides.
        if (isPrivateFolder(own))
            return own;
    }
    const std::string support = CLISocket::supportFolder();
    std::error_code ignored;
    std::filesystem::create_directories(support, ignored);
    return support;
}

std::string path()
{
    return pathIn(folder(), Profile::current());
}

Outcome<int> tryTake(const std::string &path)
{
    // O_NOFOLLOW refuses a link as the last part of the path.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return openFailure(path, errno);
    struct stat status {};
    // A file that is not this user's regular file reports EPERM, and no lock is tried on it.
    const int error = fstat(fd, &status) != 0 || !isOwnRegularFile(status) ? EPERM : lockNow(fd);
    if (error == 0)
        return fd;
    ::close(fd);
    // Another holder is an expected outcome, told by -1 rather than by a Failure.
    if (error == EWOULDBLOCK)
        return -1;
    return openFailure(path, error);
}

void handOver(int lock)
{
    fcntl(lock, F_SETFD, 0);
    setenv(handedVariable, std::to_string(lock).c_str(), 1);
}

int takeHanded(const std::string &path)
{
    const std::optional<int> fd = descriptorNamed(std::getenv(handedVariable));
    unsetenv(handedVariable);
    struct stat handed {}, file {};
    // Device and inode must match, so a stale or unrelated number in the variable is not taken for
    // the lock.
    if (!fd || fstat(*fd, &handed) != 0 || lstat(path.c_str(), &file) != 0 || !sameFile(handed, file)
        || !isOwnRegularFile(handed))
        return -1;
    fcntl(*fd, F_SETFD, FD_CLOEXEC);
    // An inherited descriptor shares its open file with the one that took the lock, so flock()
    // succeeds again here; it fails if a separate open holds it.
    if (lockNow(*fd) == 0)
        return *fd;
    ::close(*fd);
    return -1;
}

} // namespace ProfileLock
