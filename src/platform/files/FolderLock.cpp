#include "platform/files/FolderLock.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

Error lockFailure(int code)
{
    return Error {QString::fromLocal8Bit(std::strerror(code))};
}

// True once held; false while another holder keeps it; the reason when it cannot be taken at all.
Result<bool> tryLock(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    if (errno == EWOULDBLOCK || errno == EINTR)
        return false;
    return lockFailure(errno);
}

} // namespace

Result<FolderLock> FolderLock::take(const QString &folder, std::chrono::milliseconds patience)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return lockFailure(errno);
    FolderLock lock(fd);
    const auto start = std::chrono::steady_clock::now();
    // Holders keep it for one read and one write: short naps find it free soon after.
    for (auto nap = std::chrono::milliseconds(1);; nap = std::min(nap * 2, std::chrono::milliseconds(20))) {
        const Result<bool> held = tryLock(fd);
        if (!held)
            return held.error();
        if (*held)
            return lock;
        if (std::chrono::steady_clock::now() - start >= patience)
            return Error {QStringLiteral("another program kept it locked for %1 seconds")
                              .arg(double(patience.count()) / 1000)};
        std::this_thread::sleep_for(nap);
    }
}

FolderLock::FolderLock(int fd)
    : m_fd(fd)
{
}

FolderLock::FolderLock(FolderLock &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

FolderLock &FolderLock::operator=(FolderLock &&other) noexcept
{
    std::swap(m_fd, other.m_fd);
    return *this;
}

FolderLock::~FolderLock()
{
    // Closing the descriptor lets go of the lock.
    if (m_fd >= 0)
        ::close(m_fd);
}
