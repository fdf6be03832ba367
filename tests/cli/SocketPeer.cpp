/*
 * Sends bytes straight down a connected descriptor and gathers the answers as whole lines. Writing
 * blocks, while both waiting calls share one nested event loop that reads chunks, cuts them into
 * lines and queues them, so lines beyond those asked for stay queued for the next call. End of
 * stream or a read error sets a flag that makes later waits return at once.
 */
#include "SocketPeer.h"

#include "client/CLISocket.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

SocketPeer::SocketPeer(const QString &path)
    : m_fd(CLISocket::connect(path.toStdString()).value_or(-1))
{
}

SocketPeer::~SocketPeer()
{
    close();
}

bool SocketPeer::write(QByteArrayView bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE
        // would end the test process.
        const ssize_t count
            = ::send(m_fd, bytes.data() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        sent += count;
    }
    return true;
}

QList<JSONValue> SocketPeer::replies(int count)
{
    pump([&] { return m_lines.size() >= count; });
    QList<JSONValue> parsed;
    while (!m_lines.isEmpty() && parsed.size() < count) {
        const QByteArray line = m_lines.takeFirst();
        const Result<JSONValue> reply = JSONValue::parse(std::string_view(line.constData(), line.size()));
        parsed.append(reply ? *reply : JSONValue(QStringLiteral("unparsable reply")));
    }
    return parsed;
}

bool SocketPeer::waitForClose()
{
    // This condition never holds, so only end of stream, a read error or the timeout ends the
    // wait; lines that arrive meanwhile are still queued.
    pump([] { return false; });
    return m_closedByServer;
}

bool SocketPeer::hungUp() const
{
    // POLLRDHUP has to be asked for, while POLLHUP is reported regardless.
    pollfd watched {m_fd, POLLRDHUP, 0};
    return poll(&watched, 1, 0) == 1 && (watched.revents & (POLLHUP | POLLRDHUP)) != 0;
}

void SocketPeer::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void SocketPeer::pump(const std::function<bool()> &done)
{
    if (m_fd < 0 || m_closedByServer || done())
        return;
    QEventLoop loop;
    QSocketNotifier notifier(m_fd, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [&] {
        char chunk[65536];
        const ssize_t count = ::read(m_fd, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
            return;
        if (count <= 0) {
            m_closedByServer = true;
            loop.quit();
            return;
        }
        m_buffer.append(std::string_view(chunk, static_cast<size_t>(count)));
        for (const std::string &line : m_buffer.takeLines())
            m_lines.append(QByteArray::fromStdString(line));
        if (done())
            loop.quit();
    });
    // With the loop as its context, the timer cannot fire into a loop that has already gone.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
}
