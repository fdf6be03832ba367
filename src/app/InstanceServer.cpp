/*
 * Listens for later launches on a thread of its own and reports each one as a signal. serve
 * accepts connections one at a time, and serveConnection reads a line, answers it and queues
 * launched. Each wait also watches a wake pipe, through which close ends the thread.
 */
#include "InstanceServer.h"

#include "InstanceMessage.h"
#include "platform/files/FileDescriptor.h"

#include <QMetaObject>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The kernel supplies the peer's user id, not the peer itself; a failed query counts as another
// user.
bool sameUser(int fd)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == getuid();
}

int remainingMs(std::chrono::steady_clock::time_point deadline)
{
    const auto left
        = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Clamped at zero because poll takes a negative timeout as "wait forever".
    return static_cast<int>(std::max<qint64>(0, left.count()));
}

} // namespace

InstanceServer::InstanceServer(CLISocket::Listener listener, QObject *parent)
    : QObject(parent)
    , m_listener(listener)
{
    // The pipe must exist before the thread starts, since every wait polls it. Without it no
    // thread runs and the listener is closed.
    if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_wake[0] = m_wake[1] = -1;
        close();
        return;
    }
    m_thread = std::thread([this] { serve(); });
}

InstanceServer::~InstanceServer()
{
    close();
}

void InstanceServer::close()
{
    if (m_thread.joinable()) {
        const char stop = 's';
        [[maybe_unused]] const ssize_t written = ::write(m_wake[1], &stop, 1);
        // The join comes before any descriptor is closed, so the thread never polls a closed or
        // reused number.
        m_thread.join();
    }
    for (int &fd : m_wake) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    CLISocket::close(m_listener);
}

bool InstanceServer::waitReadable(int fd, int timeoutMs) const
{
    pollfd watched[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    int ready;
    do {
        ready = poll(watched, 2, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    // The wake byte is never read, so the pipe stays readable and every later wait returns false
    // too, which ends serve even from inside a connection.
    return ready > 0 && watched[1].revents == 0 && watched[0].revents != 0;
}

void InstanceServer::serve()
{
    while (waitReadable(m_listener.fd, -1)) {
        const int fd = accept4(m_listener.fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        const FileDescriptor connection(fd);
        if (sameUser(fd))
            serveConnection(fd);
    }
}

void InstanceServer::serveConnection(int fd)
{
    // One deadline covers the whole line, so a sender that trickles bytes can't hold up the next
    // launch for longer.
    const auto deadline = std::chrono::steady_clock::now() + connectionPatience;
    QByteArray buffer;
    char chunk[4096];
    while (!buffer.contains('\n') && buffer.size() < InstanceMessage::maxLineBytes) {
        if (!waitReadable(fd, remainingMs(deadline)))
            return;
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        // Zero means the peer closed before finishing its line; EAGAIN and EINTR only lead back to
        // the wait.
        if (got <= 0 && !(got < 0 && (errno == EAGAIN || errno == EINTR)))
            return;
        if (got > 0)
            buffer.append(chunk, got);
    }
    const qsizetype end = buffer.indexOf('\n');
    const std::optional<QStringList> arguments
        = end < 0 ? std::nullopt : InstanceMessage::decode(buffer.left(end));
    if (!arguments)
        return;
    [[maybe_unused]] const ssize_t sent
        = ::send(fd, InstanceMessage::reply, sizeof InstanceMessage::reply - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    // Queued because this runs on the server's thread: launched is emitted on the thread the
    // object belongs to, after the reply has been sent.
    QMetaObject::invokeMethod(this, [this, arguments] { emit launched(*arguments); }, Qt::QueuedConnection);
}
