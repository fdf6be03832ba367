// The command server's costs, with the server in this process over two tools: "ping", which
// answers at once, and "image", which returns one 50 MB picture. Clients are threads with blocking
// sockets, as the `cli` client is; the server's main-thread half runs on this program's event loop.
//
// - round trip: p50 and p99 of one request and its reply, against a bare AF_UNIX echo of the same
//   lines (goal: within 3x);
// - 100 concurrent clients x 100 requests, every reply matched by id: p99 against the single
//   client's p50 (goal: within 10x), alone and beside a client that never reads its 50 MB reply;
// - the 50 MB reply through server and client (read, parsed, decoded) against moving the same
//   Base64 text over a bare socket and decoding it alone (goal: within 2x).
#include "cli/CLIClient.h"
#include "cli/CLIServer.h"
#include "cli/CLISocket.h"
#include "cli/ClientReply.h"
#include "cli/LineBuffer.h"
#include "cli/Toolbox.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int imageBytes = 50 * 1000 * 1000;

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

bool sendAll(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count
            = ::send(fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (count <= 0)
            return false;
        sent += count;
    }
    return true;
}

QByteArray pingLine(int id)
{
    return QStringLiteral(R"({"args":{},"cwd":"/tmp","id":%1,"tool":"ping"})").arg(id).toUtf8() + '\n';
}

QList<Tool> benchTools(const QByteArray &image)
{
    Tool ping {QStringLiteral("ping"), QStringLiteral("Answers at once."), {}, {}, {}, {}};
    ping.run = [](ToolArgs) -> QCoro::Task<Result<ToolResult>> {
        co_return ToolResult {QStringLiteral("pong"), {}, false};
    };
    Tool picture {QStringLiteral("image"), QStringLiteral("Returns 50 MB."), {}, {}, {}, {}};
    picture.run = [image](ToolArgs) -> QCoro::Task<Result<ToolResult>> {
        co_return ToolResult {QString(), {image}, false};
    };
    return {ping, picture};
}

// A bare echo of lines on one thread of its own, for any number of connections: the floor of any
// round trip over AF_UNIX.
class EchoServer
{
public:
    explicit EchoServer(const QString &path)
        : m_listener(*CLISocket::listen(path))
    {
        m_thread = std::thread([this] { serve(); });
    }
    ~EchoServer()
    {
        m_stop = true;
        m_thread.join();
        CLISocket::close(m_listener);
    }

private:
    void serve()
    {
        std::vector<pollfd> watched {{m_listener.fd, POLLIN, 0}};
        std::vector<LineBuffer> buffers(1);
        char chunk[65536];
        while (!m_stop) {
            if (poll(watched.data(), watched.size(), 10) <= 0)
                continue;
            for (size_t i = watched.size(); i-- > 1;) {
                if (!watched[i].revents)
                    continue;
                const ssize_t count = read(watched[i].fd, chunk, sizeof chunk);
                if (count <= 0) {
                    close(watched[i].fd);
                    watched.erase(watched.begin() + static_cast<long>(i));
                    buffers.erase(buffers.begin() + static_cast<long>(i));
                    continue;
                }
                buffers[i].append(QByteArrayView(chunk, count));
                for (const QByteArray &line : buffers[i].takeLines())
                    sendAll(watched[i].fd, line + '\n');
            }
            if (watched[0].revents) {
                for (int fd; (fd = accept(m_listener.fd, nullptr, nullptr)) >= 0;) {
                    watched.push_back({fd, POLLIN, 0});
                    buffers.emplace_back();
                }
            }
        }
        for (size_t i = 1; i < watched.size(); ++i)
            close(watched[i].fd);
    }

    CLISocket::Listener m_listener;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

// `count` round trips on one connection; each reply's id must be the request's.
std::vector<double> roundTrips(const QString &path, int count, int firstId, bool checkIds, int &wrong)
{
    std::vector<double> times;
    const int fd = *CLISocket::connect(path);
    LineBuffer lines;
    char chunk[65536];
    for (int i = 0; i < count; ++i) {
        const int id = firstId + i;
        const auto start = Clock::now();
        sendAll(fd, pingLine(id));
        QList<QByteArray> replies;
        while (replies.isEmpty()) {
            const ssize_t size = read(fd, chunk, sizeof chunk);
            if (size <= 0)
                break;
            lines.append(QByteArrayView(chunk, size));
            replies = lines.takeLines();
        }
        times.push_back(milliseconds(Clock::now() - start));
        if (checkIds
            && (replies.isEmpty()
                || !replies.first().startsWith(QStringLiteral(R"({"id":%1,)").arg(id).toUtf8())))
            ++wrong;
    }
    close(fd);
    return times;
}

void report(const char *name, const std::vector<double> &times)
{
    std::printf("%-44s p50 %8.3f ms   p99 %8.3f ms\n", name, percentile(times, 0.5), percentile(times, 0.99));
}

void concurrent(const QString &path, double singleP50, const char *name, bool checkIds = true)
{
    std::vector<std::vector<double>> perClient(100);
    std::atomic<int> wrong = 0;
    std::vector<std::thread> clients;
    const auto start = Clock::now();
    for (int c = 0; c < 100; ++c) {
        clients.emplace_back([&, c] {
            int mismatched = 0;
            perClient[static_cast<size_t>(c)] = roundTrips(path, 100, c * 1000, checkIds, mismatched);
            wrong += mismatched;
        });
    }
    for (std::thread &client : clients)
        client.join();
    const double wall = milliseconds(Clock::now() - start);
    std::vector<double> all;
    for (const std::vector<double> &times : perClient)
        all.insert(all.end(), times.begin(), times.end());
    report(name, all);
    std::printf("%-44s %zu replies%s, %.0f ms in all; p99 = %.1fx the single p50 (goal 10x)\n", "",
                all.size(),
                checkIds ? qPrintable(QStringLiteral(", %1 with a wrong id").arg(wrong.load())) : "", wall,
                percentile(all, 0.99) / singleP50);
}

// The client's whole path for one image reply: the line read, parsed and decoded.
double imageThroughClient(const QString &path, qsizetype &decodedBytes)
{
    const auto start = Clock::now();
    const int fd = *CLISocket::connect(path);
    sendAll(fd, QByteArrayLiteral(R"({"args":{},"cwd":"/tmp","id":1,"tool":"image"})") + '\n');
    const std::optional<QByteArray> line = CLIClient::readLine(fd);
    close(fd);
    const Result<ClientReply> reply = CLIClient::readReply(*line);
    decodedBytes = reply ? reply->images.value(0).size() : 0;
    return milliseconds(Clock::now() - start);
}

// The floor: the same Base64 text moved over a bare socket pair and decoded.
double imageAlone(const QByteArray &image)
{
    const QByteArray text = image.toBase64() + '\n';
    int pair[2];
    socketpair(AF_UNIX, SOCK_STREAM, 0, pair);
    const auto start = Clock::now();
    std::thread writer([&] { sendAll(pair[0], text); });
    QByteArray received;
    char chunk[65536];
    while (!received.endsWith('\n')) {
        const ssize_t size = read(pair[1], chunk, sizeof chunk);
        if (size <= 0)
            break;
        received.append(chunk, size);
    }
    writer.join();
    received.chop(1);
    const QByteArray decoded = QByteArray::fromBase64(received);
    const double elapsed = milliseconds(Clock::now() - start);
    close(pair[0]);
    close(pair[1]);
    return decoded.size() == image.size() ? elapsed : -1;
}

void measure(const QString &folder, const QString &serverPath, const QByteArray &image)
{
    int wrong = 0;
    {
        const QString echoPath = folder + QStringLiteral("/echo.sock");
        EchoServer echo(echoPath);
        const std::vector<double> bare = roundTrips(echoPath, 5000, 1, false, wrong);
        report("bare AF_UNIX echo, one client", bare);
        const std::vector<double> served = roundTrips(serverPath, 5000, 1, true, wrong);
        report("command server, one client", served);
        std::printf("%-44s p50 %.2fx, p99 %.2fx the bare echo (goal 3x); %d wrong ids\n\n", "",
                    percentile(served, 0.5) / percentile(bare, 0.5),
                    percentile(served, 0.99) / percentile(bare, 0.99), wrong);

        concurrent(echoPath, percentile(bare, 0.5), "100 clients x 100 lines, bare echo", false);
        const double singleP50 = percentile(served, 0.5);
        concurrent(serverPath, singleP50, "100 clients x 100 requests");
        // The image reply is made before the ping's, so once the ping is answered it waits unread.
        const int stalled = *CLISocket::connect(serverPath);
        sendAll(stalled, QByteArrayLiteral(R"({"id":0,"tool":"image"})") + '\n');
        roundTrips(serverPath, 1, 1, true, wrong);
        concurrent(serverPath, singleP50, "the same beside a client that never reads");
        close(stalled);
    }

    std::printf("\n");
    for (int round = 0; round < 3; ++round) {
        qsizetype decoded = 0;
        const double through = imageThroughClient(serverPath, decoded);
        const double alone = imageAlone(image);
        std::printf(
            "50 MB image: server and client %7.1f ms, moved and decoded alone %7.1f ms: %.2fx (goal 2x)%s\n",
            through, alone, through / alone, decoded == image.size() ? "" : "  WRONG SIZE");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    QByteArray image(imageBytes, Qt::Uninitialized);
    QRandomGenerator generator(22);
    generator.fillRange(reinterpret_cast<quint32 *>(image.data()), imageBytes / 4);

    const QString path = folder.filePath(QStringLiteral("cli.sock"));
    CLIServer server(path);
    if (const Result<void> started = server.start(std::make_shared<const Toolbox>(benchTools(image)));
        !started) {
        std::fprintf(stderr, "%s\n", qPrintable(started.error().message));
        return 1;
    }
    std::thread driver([&] {
        measure(folder.path(), path, image);
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit);
    });
    const int status = app.exec();
    driver.join();
    return status;
}
