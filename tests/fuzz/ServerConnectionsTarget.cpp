// The command socket's connection handling: the input is a script of what clients do over real
// sockets against the server's worker (ServerConnections.h) on this thread, with limits small
// enough for a script to pass: clients connect past the cap, send any bytes (broken and partial
// lines among them), ask for large replies and never read them, read some of theirs, and hang up.
// Lines are answered through the real request handling, queued as the editor queues them.
//
// Promises: what each client reads is a prefix of the replies to the lines it sent, in order;
// once every client has gone, a new one is answered; and no descriptor stays open.
#include "FuzzTarget.h"
#include "cli/RequestDecision.h"
#include "cli/ServerConnections.h"
#include "cli/Toolbox.h"
#include "client/CLISocket.h"
#include "client/LineBuffer.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>

#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr int mostClients = 16;
constexpr qsizetype mostReplyBytes = 128 * 1024;
const QByteArray bigRequest = "{\"id\":7,\"tool\":\"big\",\"args\":{\"bytes\":100000}}\n";

std::shared_ptr<const Toolbox> catalogue()
{
    Tool big = Tool::immediate(
        QStringLiteral("big"), QStringLiteral("A long answer."),
        {{QStringLiteral("bytes"), ToolSchema::prop(QStringLiteral("integer"), QStringLiteral("How long."))}},
        {}, [](const ToolArgs &args) {
            const double bytes = args.raw[QStringLiteral("bytes")].doubleValue().value_or(0);
            const auto size = static_cast<qsizetype>(std::clamp(bytes, 0.0, double(mostReplyBytes)));
            return Result<ToolResult>(ToolResult {QString(size, QLatin1Char('b')), {}, false});
        });
    Tool echo = Tool::immediate(
        QStringLiteral("echo"), QStringLiteral("Says what it got."), {}, {},
        [](const ToolArgs &args) { return Result<ToolResult>(ToolResult::json(args.raw)); });
    return std::make_shared<const Toolbox>(QList<Tool> {std::move(big), std::move(echo)});
}

QByteArray answer(const QByteArray &line)
{
    static const std::shared_ptr<const Toolbox> toolbox = catalogue();
    return QCoro::waitFor(handleRequest(line, toolbox));
}

// The start of what a client read, for a message.
QString shown(QByteArrayView bytes)
{
    return QString::fromUtf8(bytes.first(std::min<qsizetype>(bytes.size(), 200)));
}

int openDescriptors()
{
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// One client: the lines of what it managed to send, cut as the server cuts them, whose replies it
// is owed in order, and how much of the front one it has read.
struct Client
{
    int fd = -1;
    // Off: the client takes none of its replies until the script turns reading on.
    bool reads = true;
    LineBuffer sent {ServerConnections::maxLineBytes};
    QList<QByteArray> owedLines;
    QByteArray owed;
    qsizetype owedRead = 0;

    // Checks `bytes`, read from the socket, against the replies owed.
    std::optional<QString> take(QByteArrayView bytes)
    {
        while (!bytes.isEmpty()) {
            if (owedRead == owed.size()) {
                if (owedLines.isEmpty())
                    return QStringLiteral("a client read more than its replies: ") + shown(bytes);
                owed = answer(owedLines.takeFirst());
                owedRead = 0;
            }
            const qsizetype count = std::min(bytes.size(), owed.size() - owedRead);
            if (bytes.first(count) != QByteArrayView(owed).sliced(owedRead, count))
                return QStringLiteral("a client read what it was not owed: ") + shown(bytes);
            owedRead += count;
            bytes = bytes.sliced(count);
        }
        return std::nullopt;
    }

    bool answered() const { return owedLines.isEmpty() && owedRead == owed.size() && !owed.isEmpty(); }
};

// The script's bytes, read from the front; zeros once they run out.
class Script
{
public:
    explicit Script(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }

    bool atEnd() const { return m_next >= m_bytes.size(); }
    quint8 byte() { return atEnd() ? 0 : static_cast<quint8>(m_bytes[m_next++]); }
    QByteArray bytes(qsizetype count)
    {
        const QByteArray taken = m_bytes.mid(m_next, count);
        m_next += taken.size();
        return taken;
    }

private:
    QByteArray m_bytes;
    qsizetype m_next = 0;
};

class Run
{
public:
    Run()
    {
        ServerLimits limits;
        limits.connections = 4;
        limits.requestsInFlight = 3;
        limits.pausedOutputBytes = 4096;
        limits.maxOutputBytes = 256 * 1024;
        // Longer than any input runs: a timer would make a run depend on the machine's speed.
        limits.idleTimeout = 1h;
        m_connections = std::make_unique<ServerConnections>(limits);
        QObject::connect(
            m_connections.get(), &ServerConnections::lineReceived, m_connections.get(),
            [this](quint64 serial, const QByteArray &line) { m_connections->send(serial, answer(line)); },
            Qt::QueuedConnection);
    }

    ~Run()
    {
        for (const Client &client : m_clients)
            ::close(client.fd);
        m_connections->closeAll();
        CLISocket::close(m_listener);
    }

    std::optional<QString> play(const QByteArray &input)
    {
        static QTemporaryDir folder;
        m_path = folder.filePath(QStringLiteral("s"));
        Outcome<CLISocket::Listener> listener = CLISocket::listen(m_path.toStdString());
        if (!listener)
            return QStringLiteral("no socket: ") + QString::fromStdString(listener.failure());
        m_listener = std::move(listener).value();
        m_connections->listen(m_listener.fd);

        Script script(input);
        while (!script.atEnd()) {
            step(script);
            QCoreApplication::processEvents();
            if (std::optional<QString> broken = readAll())
                return broken;
        }
        return newClientAnswered();
    }

private:
    void step(Script &script)
    {
        const quint8 operation = script.byte() % 6;
        if (operation == 0) {
            if (m_clients.size() < mostClients)
                m_clients.append(connectClient());
            return;
        }
        if (m_clients.isEmpty())
            return;
        const qsizetype which = script.byte() % m_clients.size();
        Client &client = m_clients[which];
        if (operation == 1) {
            write(client, script.bytes(script.byte()));
        } else if (operation == 2) {
            write(client, bigRequest.repeated(script.byte() % 32));
        } else if (operation == 3) {
            client.reads = !client.reads;
        } else if (operation == 4) {
            ::close(client.fd);
            m_clients.removeAt(which);
        } else {
            for (int round = 0; round < 8; ++round)
                QCoreApplication::processEvents();
        }
    }

    // Connects without waiting: a server that has not accepted yet leaves a client that failed.
    Client connectClient() const
    {
        Client client;
        client.fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const CLISocket::Address address(m_path.toStdString());
        if (::connect(client.fd, address.get(), address.size()) != 0) {
            ::close(client.fd);
            client.fd = -1;
        }
        return client;
    }

    // Sends what the socket takes without waiting, as a client that writes faster than the server
    // reads would; the lines of what went out are the ones the server owes replies to.
    static void write(Client &client, const QByteArray &bytes)
    {
        if (client.fd < 0 || bytes.isEmpty())
            return;
        const ssize_t sent
            = ::send(client.fd, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        client.sent.append(std::string_view(bytes.constData(), static_cast<size_t>(sent)));
        for (const std::string &line : client.sent.takeLines())
            client.owedLines.append(QByteArray::fromStdString(line));
    }

    // Reads what every reading client has been sent so far.
    std::optional<QString> readAll()
    {
        for (Client &client : m_clients) {
            char chunk[65536];
            ssize_t count;
            while (client.reads && client.fd >= 0
                   && (count = ::recv(client.fd, chunk, sizeof chunk, 0)) > 0) {
                if (std::optional<QString> broken = client.take(QByteArrayView(chunk, count)))
                    return broken;
            }
        }
        return std::nullopt;
    }

    std::optional<QString> newClientAnswered()
    {
        for (const Client &client : m_clients)
            ::close(client.fd);
        m_clients.clear();
        const QDeadlineTimer deadline(10s);
        // A new client can find the cap still full until the server has seen the others hang up.
        while (!deadline.hasExpired()) {
            m_clients.append(connectClient());
            Client &client = m_clients.last();
            write(client, "{\"id\":1,\"tool\":\"echo\"}\n");
            while (!deadline.hasExpired() && !client.answered() && !hungUp(client.fd)) {
                QCoreApplication::processEvents();
                if (std::optional<QString> broken = readAll())
                    return broken;
            }
            if (client.answered())
                return std::nullopt;
            ::close(client.fd);
            m_clients.removeLast();
        }
        return QStringLiteral("a new client was not answered once the others had gone");
    }

    static bool hungUp(int fd)
    {
        char byte;
        return fd < 0 || ::recv(fd, &byte, 1, MSG_PEEK) == 0;
    }

    CLISocket::Listener m_listener;
    QString m_path;
    std::unique_ptr<ServerConnections> m_connections;
    QList<Client> m_clients;
};

} // namespace

std::optional<QString> fuzz::serverConnections(const QByteArray &input)
{
    // Qt opens some descriptors of its own on first use of sockets and timers, once.
    static const bool warm = (Run().play(QByteArray()), true);
    (void)warm;
    const int before = openDescriptors();
    std::optional<QString> broken = Run().play(input);
    // The server's replies still queued for this thread go to a server that is gone.
    QCoreApplication::processEvents();
    if (!broken && openDescriptors() != before)
        broken = QStringLiteral("%1 descriptors open after the run, %2 before")
                     .arg(openDescriptors())
                     .arg(before);
    return broken;
}
