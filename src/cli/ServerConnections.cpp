#include "ServerConnections.h"

#include "RequestDecision.h"

#include <QSocketNotifier>

#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// One read per readiness event takes at most this much.
constexpr size_t readChunkBytes = 65536;

bool peerIsThisUser(int fd)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == getuid();
}

} // namespace

struct ServerConnections::Connection
{
    int fd = -1;
    std::unique_ptr<QSocketNotifier> readNotifier;
    std::unique_ptr<QSocketNotifier> writeNotifier;
    LineBuffer input {maxLineBytes};
    QByteArray output;
    qsizetype written = 0;
    // Refused: nothing more is read, and the connection closes once its output is out.
    bool closing = false;
};

ServerConnections::ServerConnections() = default;

ServerConnections::~ServerConnections() = default;

void ServerConnections::listen(int listenFD)
{
    m_acceptNotifier = std::make_unique<QSocketNotifier>(listenFD, QSocketNotifier::Read);
    connect(m_acceptNotifier.get(), &QSocketNotifier::activated, this, [this] { acceptPending(); });
}

void ServerConnections::acceptPending()
{
    const int listenFD = static_cast<int>(m_acceptNotifier->socket());
    int fd;
    while ((fd = accept4(listenFD, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0) {
        if (!peerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        const quint64 serial = m_nextSerial++;
        auto connection = std::make_shared<Connection>();
        connection->fd = fd;
        connection->readNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connection->writeNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
        connection->writeNotifier->setEnabled(false);
        connect(connection->readNotifier.get(), &QSocketNotifier::activated, this,
                [this, serial] { readPending(serial); });
        connect(connection->writeNotifier.get(), &QSocketNotifier::activated, this,
                [this, serial] { writePending(serial); });
        m_connections.insert(serial, std::move(connection));
    }
}

void ServerConnections::readPending(quint64 serial)
{
    const std::shared_ptr<Connection> connection = m_connections.value(serial);
    if (!connection || connection->closing)
        return;
    char chunk[readChunkBytes];
    const ssize_t count = ::read(connection->fd, chunk, sizeof chunk);
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (count <= 0) {
        close(serial);
        return;
    }
    connection->input.append(QByteArrayView(chunk, count));
    for (const QByteArray &line : connection->input.takeLines())
        emit lineReceived(serial, line);
    if (connection->input.overLimit())
        refuseLongLine(serial);
}

void ServerConnections::refuseLongLine(quint64 serial)
{
    const QString limit = QString::number(maxLineBytes / (1024 * 1024));
    send(
        serial,
        replyLine(nullptr,
                  ToolResult::failure(QStringLiteral("A request line may hold at most %1 MiB.").arg(limit))));
    if (const std::shared_ptr<Connection> connection = m_connections.value(serial)) {
        connection->readNotifier->setEnabled(false);
        connection->closing = true;
        if (connection->output.isEmpty())
            close(serial);
    }
}

void ServerConnections::send(quint64 serial, const QByteArray &line)
{
    const std::shared_ptr<Connection> connection = m_connections.value(serial);
    if (!connection || connection->closing)
        return;
    const bool idle = connection->output.isEmpty();
    connection->output.append(line);
    if (idle)
        writePending(serial);
}

void ServerConnections::writePending(quint64 serial)
{
    const std::shared_ptr<Connection> connection = m_connections.value(serial);
    if (!connection)
        return;
    while (connection->written < connection->output.size()) {
        const ssize_t count
            = ::send(connection->fd, connection->output.constData() + connection->written,
                     static_cast<size_t>(connection->output.size() - connection->written), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno == EAGAIN) {
            connection->writeNotifier->setEnabled(true);
            return;
        }
        if (count < 0) {
            close(serial);
            return;
        }
        connection->written += count;
    }
    connection->output.clear();
    connection->written = 0;
    connection->writeNotifier->setEnabled(false);
    if (connection->closing)
        close(serial);
}

void ServerConnections::close(quint64 serial)
{
    const std::shared_ptr<Connection> connection = m_connections.take(serial);
    if (!connection)
        return;
    connection->readNotifier.reset();
    connection->writeNotifier.reset();
    ::close(connection->fd);
}

void ServerConnections::closeAll()
{
    m_acceptNotifier.reset();
    const QList<quint64> serials = m_connections.keys();
    for (const quint64 serial : serials)
        close(serial);
}
