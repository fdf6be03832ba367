/*
 * Serves many clients of a listening socket from one event loop, without blocking on any of them.
 * Bytes go from readPending() through the line buffer and handOn() out as lineReceived(); replies
 * come back by send() and pass through queue() and writePending(). Connections live in a map under
 * serial numbers, and each handler looks its serial up anew, so a reply or event that arrives
 * after close() finds nothing and is dropped. Limits on running requests and unsent output hold
 * back reading, and a full map holds back accepting until a connection closes or falls idle.
 */
#include "ServerConnections.h"

#include "RequestDecision.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// One read per readiness event takes at most this much.
constexpr size_t readChunkBytes = 65536;

// Whether a client waits in the listening socket's queue, asked without taking it.
bool clientWaiting(int listenFD)
{
    // The timeout of 0 makes this a question only; the event loop is not held up.
    pollfd listening {listenFD, POLLIN, 0};
    return ::poll(&listening, 1, 0) > 0 && (listening.revents & POLLIN);
}
// Whether bytes the client sent wait in the socket, unread.
bool unreadBytes(int fd)
{
    int count = 0;
    return ::ioctl(fd, FIONREAD, &count) == 0 && count > 0;
}

// How long accepting rests when the process is out of descriptors and the reserve is gone.
constexpr std::chrono::seconds acceptRest(1);

// The kernel supplies these credentials for a Unix socket, so the client cannot state them itself.
// A failed query counts as another user.
bool peerIsThisUser(int fd)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == getuid();
}

// A descriptor held only to be given up: closing it frees the one slot refuseWithReserve() needs
// to accept a client when the process has none left.
int openReserve()
{
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

} // namespace

// The state of one client. Handlers hold it by shared_ptr, so it outlives a close() made further
// down their own call; they recognise that case by fd being -1.
struct ServerConnections::Connection
{
    int fd = -1;
    std::unique_ptr<QSocketNotifier> readNotifier;
    std::unique_ptr<QSocketNotifier> writeNotifier;
    QTimer idleTimer;
    LineBuffer input {maxLineBytes};
    // Lines read but not yet handed on, while the connection is at its bounds.
    QList<QByteArray> waiting;
    QByteArray output;
    // Bytes of output before this offset are already sent; queue() removes them when it next
    // appends.
    qsizetype written = 0;
    // Lines handed on whose replies have not come back.
    int running = 0;
    // A number drawn from m_activity, not a clock time: the smaller, the longer ago.
    quint64 lastActivity = 0;
    // Refused: nothing more is read, and the connection closes once its output is out.
    bool closing = false;
    // A reply sent from within lineReceived() leaves the handing on to the loop already running.
    bool handingOn = false;

    qsizetype pendingOutput() const { return output.size() - written; }
    bool idle() const { return running == 0 && waiting.isEmpty() && pendingOutput() == 0 && !closing; }
};

ServerConnections::ServerConnections(ServerLimits limits)
    : m_limits(limits)
    , m_reserveFD(openReserve())
{
}

ServerConnections::~ServerConnections()
{
    if (m_reserveFD >= 0)
        ::close(m_reserveFD);
}

void ServerConnections::listen(int listenFD)
{
    m_acceptNotifier = std::make_unique<QSocketNotifier>(listenFD, QSocketNotifier::Read);
    connect(m_acceptNotifier.get(), &QSocketNotifier::activated, this, [this] { acceptPending(); });
}

void ServerConnections::acceptPending()
{
    const int listenFD = static_cast<int>(m_acceptNotifier->socket());
    for (;;) {
        // Past the cap with every connection busy, new clients wait in the listening socket's queue
        // until one closes, rather than be turned away.
        if (m_connections.size() >= m_limits.connections) {
            if (!clientWaiting(listenFD))
                return;
            if (!displaceIdlest()) {
                // The waiting client keeps the listening socket readable, so an enabled notifier
                // would fire without pause. resumeAccepting() turns it on again.
                m_acceptNotifier->setEnabled(false);
                return;
            }
        }
        const int fd = accept4(listenFD, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            admit(fd);
            continue;
        }
        // A signal interrupted the call or that client has already gone; the next one may still be
        // waiting.
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return;
        // Out of descriptors or memory, the client still waits and the listening socket stays
        // readable: without closing that client this loop would wake again at once, for ever.
        if (!refuseWithReserve(listenFD)) {
            pauseAccepting();
            return;
        }
    }
}

void ServerConnections::admit(int fd)
{
    if (!peerIsThisUser(fd)) {
        ::close(fd);
        return;
    }
    const quint64 serial = m_nextSerial++;
    auto connection = std::make_shared<Connection>();
    connection->fd = fd;
    connection->readNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connection->writeNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    // A socket is writable most of the time, so this stays off until a send finds the buffer full.
    connection->writeNotifier->setEnabled(false);
    // The handlers capture the serial, not the connection: a captured shared_ptr would make the
    // connection own itself through its notifiers and timer.
    connect(connection->readNotifier.get(), &QSocketNotifier::activated, this,
            [this, serial] { readPending(serial); });
    connect(connection->writeNotifier.get(), &QSocketNotifier::activated, this,
            [this, serial] { writePending(serial); });
    connection->idleTimer.setSingleShot(true);
    connection->idleTimer.setInterval(m_limits.idleTimeout);
    connect(&connection->idleTimer, &QTimer::timeout, this, [this, serial] { expire(serial); });
    touch(*connection);
    m_connections.insert(serial, std::move(connection));
}

bool ServerConnections::displaceIdlest()
{
    // Picks the idle connection with the smallest activity number. Returns false, closing nothing,
    // when no connection qualifies.
    std::optional<quint64> idlest;
    quint64 since = 0;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        // One accepted in the same burst, its request not read yet, is not idle.
        if ((*it)->idle() && !unreadBytes((*it)->fd) && (!idlest || (*it)->lastActivity < since)) {
            idlest = it.key();
            since = (*it)->lastActivity;
        }
    }
    if (idlest)
        close(*idlest);
    return idlest.has_value();
}

bool ServerConnections::refuseWithReserve(int listenFD)
{
    // An earlier call may have failed to reopen the reserve, so it is tried again first.
    if (m_reserveFD < 0)
        m_reserveFD = openReserve();
    if (m_reserveFD < 0)
        return false;
    ::close(m_reserveFD);
    const int fd = accept4(listenFD, nullptr, nullptr, SOCK_CLOEXEC);
    // Saved at once, since the close and open below may change errno.
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    m_reserveFD = openReserve();
    // An empty queue also counts as success: the client left by itself, and the caller's loop can
    // go on.
    return fd >= 0 || error == EAGAIN || error == EWOULDBLOCK;
}

void ServerConnections::pauseAccepting()
{
    m_acceptNotifier->setEnabled(false);
    QTimer::singleShot(acceptRest, this, [this] {
        // closeAll() may have removed the notifier during the rest.
        if (m_acceptNotifier)
            m_acceptNotifier->setEnabled(true);
    });
}

void ServerConnections::readPending(quint64 serial)
{
    const std::shared_ptr<Connection> connection = m_connections.value(serial);
    if (!connection || connection->closing)
        return;
    char chunk[readChunkBytes];
    // Reads once per event, so one busy client cannot keep the others waiting; the notifier fires
    // again for what is left.
    const ssize_t count = ::read(connection->fd, chunk, sizeof chunk);
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    // End of stream or a real error closes the connection at once, even when replies are still
    // due.
    if (count <= 0) {
        close(serial);
        return;
    }
    touch(*connection);
    connection->input.append(std::string_view(chunk, static_cast<size_t>(count)));
    for (std::string &line : connection->input.takeLines())
        connection->waiting.append(QByteArray::fromStdString(line));
    // The lines taken just before the overlong one are dropped too, because refuseLongLine()
    // clears the waiting list.
    if (connection->input.overLimit())
        refuseLongLine(serial);
    else
        handOn(serial);
}

void ServerConnections::handOn(quint64 serial)
{
    const std::shared_ptr<Connection> connection = m_connections.value(serial);
    if (!connection || connection->handingOn)
        return;
    // A receiver may reply within the emit below, and send() then comes back here. The flag turns
    // that inner call away, so the calls do not nest line by line, and this loop sees the changed
    // counts at its next test.
    connection->handingOn = true;
    while (connection->fd >= 0 && !connection->waiting.isEmpty()
           && connection->running < m_limits.requestsInFlight
           && connection->pendingOutput() < m_limits.pausedOutputBytes) {
        // Counted before the emit, because a reply made within it already counts down.
        ++connection->running;
        emit lineReceived(serial, connection->waiting.takeFirst());
    }
    connection->handingOn = false;
    // Reading resumes only when no line waits and the output is below its pause mark. Until then
    // further bytes stay in the socket, which in time slows the client down.
    if (connection->fd >= 0)
        connection->readNotifier->setEnabled(!connection->closing && connection->waiting.isEmpty()
                                             && connection->pendingOutput() < m_limits.pausedOutputBytes);
}

void ServerConnections::refuseLongLine(quint64 serial)
{
    if (const std::shared_ptr<Connection> connection = m_connections.value(serial)) {
        connection->readNotifier->setEnabled(false);
        connection->waiting.clear();
        // Set before queue(), which may send everything at once: writePending() closes the
        // connection only if it finds this flag.
        connection->closing = true;
    }
    const QString limit = QString::number(maxLineBytes / (1024 * 1024));
    queue(
        serial,
        replyLine(nullptr,
                  ToolResult::failure(QStringLiteral("A request line may hold at most %1 MiB.").arg(limit))));
}

void ServerConnections::send(quint64 serial, const QByteArray &line)
{
    const std::shared_ptr<Connection> connection = m_connections.value(serial);
    if (!connection)
        return;
    // Counted down even on a closing connection, whose reply is then dropped, so the refusal stays
    // the last line sent.
    connection->running = std::max(connection->running - 1, 0);
    if (connection->closing)
        return;
    queue(serial, line);
    // Needed besides the call in writePending(), which does not run when earlier output is still
    // pending; the finished request has freed a place for a waiting line.
    handOn(serial);
}

void ServerConnections::queue(quint64 serial, const QByteArray &line)
{
    const std::shared_ptr<Connection> connection = m_connections.value(serial);
    if (!connection)
        return;
    // A client that does not read its replies is cut off here rather than let its output grow. A
    // single line above the limit has the same effect.
    if (connection->pendingOutput() + line.size() > m_limits.maxOutputBytes) {
        close(serial);
        return;
    }
    // With output already pending, the write notifier is on and will send the new line in its
    // turn; only an empty queue needs a first push.
    const bool idle = connection->pendingOutput() == 0;
    connection->output.remove(0, connection->written);
    connection->written = 0;
    connection->output.append(line);
    if (idle)
        writePending(serial);
}

void ServerConnections::writePending(quint64 serial)
{
    const std::shared_ptr<Connection> connection = m_connections.value(serial);
    if (!connection)
        return;
    while (connection->pendingOutput() > 0) {
        // MSG_NOSIGNAL makes a vanished client an error return instead of a SIGPIPE, which would
        // end the process by default.
        const ssize_t count = ::send(connection->fd, connection->output.constData() + connection->written,
                                     static_cast<size_t>(connection->pendingOutput()), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno == EAGAIN) {
            connection->writeNotifier->setEnabled(true);
            // What was sent before the buffer filled may have brought the output below the pause
            // mark, so lines can move again.
            handOn(serial);
            return;
        }
        if (count < 0) {
            close(serial);
            return;
        }
        connection->written += count;
        touch(*connection);
    }
    connection->output.clear();
    connection->written = 0;
    connection->writeNotifier->setEnabled(false);
    if (connection->closing) {
        close(serial);
        return;
    }
    handOn(serial);
    // An idle connection can be displaced, so a client waiting at the cap now has a chance.
    if (connection->idle())
        resumeAccepting();
}

void ServerConnections::expire(quint64 serial)
{
    const std::shared_ptr<Connection> connection = m_connections.value(serial);
    if (!connection)
        return;
    // A running request may outlast the timeout, so the single-shot timer starts afresh. Without
    // one the connection goes, even with unsent output: each successful send restarts the timer,
    // so that output has been stuck for a whole interval.
    if (connection->running > 0)
        connection->idleTimer.start();
    else
        close(serial);
}

void ServerConnections::touch(Connection &connection)
{
    connection.lastActivity = ++m_activity;
    connection.idleTimer.start();
}

void ServerConnections::close(quint64 serial)
{
    // Taken out of the map first, so a second close() or a late event for this serial does
    // nothing.
    const std::shared_ptr<Connection> connection = m_connections.take(serial);
    if (!connection)
        return;
    // The notifiers go before the descriptor is closed, since the system may give its number to
    // the next file opened.
    connection->readNotifier.reset();
    connection->writeNotifier.reset();
    connection->idleTimer.stop();
    ::close(connection->fd);
    connection->fd = -1;
    resumeAccepting();
}

void ServerConnections::resumeAccepting()
{
    if (m_acceptNotifier && !m_acceptNotifier->isEnabled())
        m_acceptNotifier->setEnabled(true);
}

void ServerConnections::closeAll()
{
    // Removed first: each close() below calls resumeAccepting(), which would otherwise turn
    // accepting on again.
    m_acceptNotifier.reset();
    // A copy of the keys, because close() changes the map during the loop.
    const QList<quint64> serials = m_connections.keys();
    for (const quint64 serial : serials)
        close(serial);
}
