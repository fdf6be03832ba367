// The command server's bounds over real sockets in this process, each case with limits small
// enough to reach: a client that sends without reading, too many connections, idle connections.
#include "SocketPeer.h"
#include "TestTools.h"
#include "cli/CLIServer.h"
#include "cli/ServerConnections.h"
#include "cli/Toolbox.h"
#include "client/CLISocket.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace std::chrono_literals;

// An idle timeout short enough to wait for, and long enough that a client held off the processor
// between its connect and its first write (a loaded machine) is not closed as idle before it writes.
constexpr auto shortIdleTimeout = 2s;

QByteArray request(int id, const QString &tool, const JSONValue &args = JSONValue::Object())
{
    return JSONValue::object(
               {{QStringLiteral("id"), id}, {QStringLiteral("tool"), tool}, {QStringLiteral("args"), args}})
               .text()
               .toUtf8()
        + '\n';
}

QByteArray bigRequests(int count, int bytes)
{
    QByteArray lines;
    for (int id = 0; id < count; ++id)
        lines += request(id, QStringLiteral("big"), JSONValue::object({{QStringLiteral("bytes"), bytes}}));
    return lines;
}

class ServerBoundsTest : public testing::Test
{
protected:
    void start(const ServerLimits &limits)
    {
        m_server.emplace(m_folder.filePath(QStringLiteral("cli.sock")), limits);
        const Result<void> started = m_server->start(std::make_shared<const Toolbox>(
            QList<Tool> {waitTool(m_gate), countTool(m_calls), bigTool(m_calls)}));
        ASSERT_TRUE(started.ok()) << started.error().message.toStdString();
    }

    QString path() const { return m_server->path(); }

    // Answered once, so that the server has read everything `peer` sent before.
    void answered(SocketPeer &peer, const QByteArray &lines)
    {
        ASSERT_TRUE(peer.write(request(-1, QStringLiteral("count")) + lines));
        ASSERT_EQ(peer.replies(1).value(0)[QStringLiteral("id")], JSONValue(-1));
    }

    static bool waitForHangUp(const SocketPeer &peer)
    {
        return QTest::qWaitFor([&] { return peer.hungUp(); }, 60000);
    }

    QTemporaryDir m_folder;
    Gate m_gate;
    int m_calls = 0;
    std::optional<CLIServer> m_server;
};

// 500 replies of 64 KiB would be 32 MiB held for a client that takes none; the server answers what
// fits the bound and the socket's own buffers, reads no further, and closes the stalled connection.
TEST_F(ServerBoundsTest, aClientThatTakesNoRepliesIsNotReadAndClosesWhenIdle)
{
    ServerLimits limits;
    limits.requestsInFlight = 4;
    limits.pausedOutputBytes = 64 * 1024;
    limits.idleTimeout = shortIdleTimeout;
    start(limits);
    SocketPeer stalled(path());
    ASSERT_TRUE(stalled.write(bigRequests(500, 64 * 1024)));
    EXPECT_TRUE(waitForHangUp(stalled));
    EXPECT_LT(m_calls, 32);
}

TEST_F(ServerBoundsTest, aClientWhoseWaitingRepliesPassTheLimitIsClosed)
{
    ServerLimits limits;
    limits.maxOutputBytes = 4 * 1024 * 1024;
    start(limits);
    SocketPeer stalled(path());
    ASSERT_TRUE(stalled.write(bigRequests(8, 1024 * 1024)));
    EXPECT_TRUE(waitForHangUp(stalled));
}

TEST_F(ServerBoundsTest, readingResumesAsRepliesAreTakenAndEveryRequestIsAnswered)
{
    ServerLimits limits;
    limits.requestsInFlight = 2;
    limits.pausedOutputBytes = 64 * 1024;
    start(limits);
    SocketPeer peer(path());
    ASSERT_TRUE(peer.write(bigRequests(200, 16 * 1024)));
    const QList<JSONValue> replies = peer.replies(200);
    QSet<int> ids;
    for (const JSONValue &reply : replies)
        ids.insert(static_cast<int>(reply[QStringLiteral("id")].doubleValue().value_or(-1)));
    EXPECT_EQ(ids.size(), 200);
    EXPECT_EQ(m_calls, 200);
}

TEST_F(ServerBoundsTest, aConnectionPastTheCapDisplacesTheLongestIdle)
{
    ServerLimits limits;
    limits.connections = 3;
    start(limits);
    SocketPeer oldest(path());
    SocketPeer second(path());
    SocketPeer third(path());
    for (SocketPeer *peer : {&oldest, &second, &third})
        answered(*peer, {});

    SocketPeer newest(path());
    answered(newest, {});
    EXPECT_TRUE(oldest.waitForClose());
    answered(second, {});
}

// With every connection busy, a new client waits its turn and is answered once one is idle.
TEST_F(ServerBoundsTest, aConnectionPastTheCapWaitsWhileNoneIsIdle)
{
    ServerLimits limits;
    limits.connections = 3;
    start(limits);
    SocketPeer busy[3] {SocketPeer(path()), SocketPeer(path()), SocketPeer(path())};
    for (int i = 0; i < 3; ++i)
        answered(busy[i], request(i, QStringLiteral("wait")));

    SocketPeer waiting(path());
    ASSERT_TRUE(waiting.write(request(7, QStringLiteral("count"))));
    EXPECT_FALSE(waiting.hungUp());
    m_gate.open();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(busy[i].replies(1).value(0)[QStringLiteral("id")], JSONValue(i)) << i;
    EXPECT_EQ(waiting.replies(1).value(0)[QStringLiteral("id")], JSONValue(7));
}

// The idle one connected after the busy one's last byte: its timeout ran out later.
TEST_F(ServerBoundsTest, anIdleConnectionClosesAndOneWithARequestRunningStays)
{
    ServerLimits limits;
    limits.idleTimeout = shortIdleTimeout;
    start(limits);
    SocketPeer busy(path());
    answered(busy, request(1, QStringLiteral("wait")));
    SocketPeer idle(path());
    EXPECT_TRUE(idle.waitForClose());
    m_gate.open();
    EXPECT_EQ(busy.replies(1).value(0)[QStringLiteral("id")], JSONValue(1));
}

// Clients that connected and sent their requests before the server took them in are not idle: the
// one past the cap waits for a place instead of turning an earlier one away. The server's loop
// finds all three waiting at once, as it does when many callers start together.
TEST(ServerConnectionsBounds, aClientWhoseRequestWaitsUnreadIsNotDisplaced)
{
    QTemporaryDir folder;
    CLISocket::Listener listener
        = CLISocket::listen(folder.filePath(QStringLiteral("cli.sock")).toStdString()).value();
    const QString path = QString::fromStdString(listener.file);
    SocketPeer peers[3] {SocketPeer(path), SocketPeer(path), SocketPeer(path)};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(peers[i].write(request(i, QStringLiteral("count"))));
    ServerLimits limits;
    limits.connections = 2;
    ServerConnections connections(limits);
    QList<quint64> serials;
    QSet<QByteArray> lines;
    QObject::connect(&connections, &ServerConnections::lineReceived,
                     [&](quint64 serial, const QByteArray &line) {
                         serials.append(serial);
                         lines.insert(line + '\n');
                     });
    connections.listen(listener.fd);
    ASSERT_TRUE(QTest::qWaitFor([&] { return serials.size() == 2; }, 60000));
    for (const SocketPeer &peer : peers)
        EXPECT_FALSE(peer.hungUp());
    // Answered, the first two are idle: the third takes the place of one.
    for (quint64 serial : std::as_const(serials))
        connections.send(serial, QByteArrayLiteral("{}\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return serials.size() == 3; }, 60000));
    EXPECT_EQ(lines,
              QSet<QByteArray>({request(0, QStringLiteral("count")), request(1, QStringLiteral("count")),
                                request(2, QStringLiteral("count"))}));
    connections.closeAll();
    CLISocket::close(listener);
}

} // namespace
