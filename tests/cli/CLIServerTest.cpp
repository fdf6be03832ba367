// The command server over real sockets in this process: lines in, replies out by id, tools that
// wait, clients that vanish or never read, bad input, the line limit, and stopping.
#include "cli/CLIServer.h"
#include "SocketPeer.h"
#include "TestTools.h"
#include "cli/ServerConnections.h"
#include "cli/Toolbox.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The closing newline is part of the request: the server splits its input into lines, so tests can
// join several requests in one write.
QByteArray request(const JSONValue &id, const QString &tool, const JSONValue &args = JSONValue::Object())
{
    return JSONValue::object(
               {{QStringLiteral("id"), id}, {QStringLiteral("tool"), tool}, {QStringLiteral("args"), args}})
               .text()
               .toUtf8()
        + '\n';
}

int openDescriptors()
{
    // Sockets appear in this folder as links with no file behind them; QDir::Files alone would
    // leave them out, and QDir::System brings them in.
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

class CLIServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_toolbox = std::make_shared<const Toolbox>(
            QList<Tool> {echoTool(), waitTool(m_gate), countTool(m_calls), bigTool(m_calls)});
        // A failed start ends SetUp() with a fatal failure, and GoogleTest then skips the test
        // body.
        const Result<void> started = m_server.start(m_toolbox);
        ASSERT_TRUE(started.ok()) << started.error().message.toStdString();
    }

    static QString text(const JSONValue &reply)
    {
        // A reply without a text string gives an empty string, so the comparison fails instead of
        // a missing value being dereferenced.
        return reply[QStringLiteral("text")].string() ? *reply[QStringLiteral("text")].string() : QString();
    }

    // Declaration order matters: m_path is built from m_folder and m_server from m_path.
    // Destruction runs backwards, so the server goes while the toolbox, the counter, the gate and
    // the folder still exist.
    QTemporaryDir m_folder;
    QString m_path = m_folder.filePath(QStringLiteral("cli.sock"));
    Gate m_gate;
    // Raised by the count and big tools; count also answers with the new total.
    int m_calls = 0;
    std::shared_ptr<const Toolbox> m_toolbox;
    CLIServer m_server {m_path};
};

TEST_F(CLIServerTest, answersTwoLinesOfOneWriteEachWithItsId)
{
    SocketPeer peer(m_path);
    ASSERT_TRUE(peer.write(request(1, QStringLiteral("count"))
                           + request(QStringLiteral("two"), QStringLiteral("count"))));
    const QList<JSONValue> replies = peer.replies(2);
    ASSERT_EQ(replies.size(), 2);
    // An id comes back with its own JSON type, here a number and then a string.
    EXPECT_EQ(replies[0][QStringLiteral("id")], JSONValue(1));
    EXPECT_EQ(replies[1][QStringLiteral("id")], JSONValue(QStringLiteral("two")));
    EXPECT_EQ(text(replies[1]), QStringLiteral("2"));
}

TEST_F(CLIServerTest, aWaitingToolAnswersAfterALaterQuickOne)
{
    SocketPeer peer(m_path);
    SocketPeer other(m_path);
    ASSERT_TRUE(peer.write(request(1, QStringLiteral("wait")) + request(2, QStringLiteral("count"))));
    ASSERT_TRUE(other.write(request(3, QStringLiteral("count"))));
    // The gate is still shut, so the one reply that can arrive on this connection is the quick
    // tool's, although its request came second.
    const QList<JSONValue> quick = peer.replies(1);
    ASSERT_EQ(quick.size(), 1);
    EXPECT_EQ(quick[0][QStringLiteral("id")], JSONValue(2));
    EXPECT_EQ(other.replies(1).value(0)[QStringLiteral("id")], JSONValue(3));

    m_gate.open();
    const QList<JSONValue> waited = peer.replies(1);
    ASSERT_EQ(waited.size(), 1);
    EXPECT_EQ(waited[0][QStringLiteral("id")], JSONValue(1));
    EXPECT_EQ(text(waited[0]), QStringLiteral("waited"));
}

TEST_F(CLIServerTest, aClientThatClosesEarlyStillHasItsToolRun)
{
    {
        // The inner scope closes the socket without reading a reply, with one tool waiting and a
        // second request behind it.
        SocketPeer peer(m_path);
        ASSERT_TRUE(peer.write(request(1, QStringLiteral("wait")) + request(2, QStringLiteral("count"))));
    }
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_calls == 1; }, 30000));
    m_gate.open();
    SocketPeer next(m_path);
    ASSERT_TRUE(next.write(request(3, QStringLiteral("count"))));
    // A total of 2 shows that the vanished client's count ran exactly once and that the server
    // still answers new clients.
    EXPECT_EQ(text(next.replies(1).value(0)), QStringLiteral("2"));
}

TEST_F(CLIServerTest, answersBadInputAndKeepsTheConnection)
{
    SocketPeer peer(m_path);
    // Eight writes make five replies: one for the invalid bytes, one for the line ending in \r\n,
    // none for the blank lines, one for the request spread over three writes, and one for each of
    // the last two.
    const QList<QByteArray> writes = {"\xff\xfe{\n",
                                      "{\"id\":1,\"tool\":\"echo\"}\r\n",
                                      "\n\n   \n",
                                      "{\"id\":2,",
                                      "\"tool\":\"ec",
                                      "ho\",\"args\":[\"x\"]}\n",
                                      "{\"id\":3,\"help\":4,\"tool\":\"count\"}\n",
                                      "{\"id\":4,\"tool\":\"echo\",\"args\":{\"_\":\"\xC3\xA9\"}}\n"};
    for (const QByteArray &bytes : writes)
        ASSERT_TRUE(peer.write(bytes));
    const QList<JSONValue> replies = peer.replies(5);
    ASSERT_EQ(replies.size(), 5);
    // Each of the two invalid bytes is shown as U+FFFD, and the brace after them is kept.
    EXPECT_EQ(text(replies[0]), QStringLiteral("Not a JSON request: \uFFFD\uFFFD{"));
    // Ids 1 to 4 were chosen to equal the reply's position, the error reply taking position 0.
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(replies[i][QStringLiteral("id")], JSONValue(i)) << i;
        EXPECT_EQ(replies[i][QStringLiteral("ok")], JSONValue(true)) << i;
    }
    // Request 2 passed an array as args and no cwd; the tool sees an empty object and null.
    EXPECT_EQ(text(replies[2]),
              JSONValue::object(
                  {{QStringLiteral("args"), JSONValue::Object()}, {QStringLiteral("cwd"), JSONValue()}})
                  .pretty());
    // Request 3 had a number for help, which does not make it a help request: count ran.
    EXPECT_EQ(text(replies[3]), QStringLiteral("1"));
}

TEST_F(CLIServerTest, survivesAThousandConnectionsOpenedAndDropped)
{
    // Counted once the server's thread runs and with one connection answered, as at the end.
    SocketPeer first(m_path);
    ASSERT_TRUE(first.write(request(0, QStringLiteral("echo"))));
    ASSERT_EQ(first.replies(1).size(), 1);
    const int before = openDescriptors();
    // Takes turns between a client that sends nothing, one that leaves half a line and one that
    // leaves before reading its reply.
    for (int i = 0; i < 1000; ++i) {
        SocketPeer dropped(m_path);
        ASSERT_TRUE(dropped.connected()) << i;
        if (i % 3 == 1)
            dropped.write("{\"id\":1,\"tool\":");
        if (i % 3 == 2)
            dropped.write(request(i, QStringLiteral("echo")));
    }
    SocketPeer peer(m_path);
    ASSERT_TRUE(peer.write(request(7, QStringLiteral("count"))));
    EXPECT_EQ(peer.replies(1).value(0)[QStringLiteral("id")], JSONValue(7));
    // Closed before counting, since both ends of a connection are in this process. `first` stays
    // open and is part of `before`.
    peer.close();
    // The server closes its ends in its own time, so the count is polled for up to 30 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return openDescriptors() <= before; }, 30000))
        << openDescriptors() << " descriptors open, " << before << " before";
    EXPECT_EQ(m_calls, 1);
}

TEST_F(CLIServerTest, refusesALineOverTheLimitAndCloses)
{
    SocketPeer peer(m_path);
    ASSERT_TRUE(peer.write(request(1, QStringLiteral("count"))));
    EXPECT_EQ(peer.replies(1).value(0)[QStringLiteral("id")], JSONValue(1));
    // The server stops reading and closes, so the rest of this write may fail.
    peer.write(QByteArray(ServerConnections::maxLineBytes + 1, 'x'));
    // The line was one byte over the limit and had no newline: the refusal does not wait for the
    // line to end. It was never parsed, so the id is null.
    const QList<JSONValue> replies = peer.replies(1);
    ASSERT_EQ(replies.size(), 1);
    EXPECT_EQ(replies[0],
              JSONValue::object(
                  {{QStringLiteral("id"), JSONValue()},
                   {QStringLiteral("images"), JSONValue::Array()},
                   {QStringLiteral("ok"), false},
                   {QStringLiteral("text"), QStringLiteral("A request line may hold at most 16 MiB.")}}));
    EXPECT_TRUE(peer.waitForClose());
}

TEST_F(CLIServerTest, aClientThatNeverReadsHoldsUpNobody)
{
    SocketPeer stalled(m_path);
    // The 8 MiB reply is left unread, so the server is expected to hold unsent output for this
    // client.
    ASSERT_TRUE(stalled.write(
        request(1, QStringLiteral("big"), JSONValue::object({{QStringLiteral("bytes"), 8 * 1024 * 1024}}))));
    // Goes on only once the big tool has run, so the quick requests come after its call.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_calls == 1; }, 30000));
    for (int i = 0; i < 3; ++i) {
        SocketPeer peer(m_path);
        ASSERT_TRUE(peer.write(request(i, QStringLiteral("count"))));
        EXPECT_EQ(peer.replies(1).value(0)[QStringLiteral("id")], JSONValue(i));
    }
    // Stopping has to close the stalled connection as well, without waiting for its client to
    // read.
    m_server.stop();
    EXPECT_FALSE(m_server.isListening());
    EXPECT_TRUE(stalled.waitForClose());
}

TEST_F(CLIServerTest, stopClosesAtOnceAndRemovesItsOwnSocket)
{
    SocketPeer waiting(m_path);
    ASSERT_TRUE(waiting.write(request(1, QStringLiteral("wait"))));
    EXPECT_TRUE(m_server.start(m_toolbox).ok()) << "starting again while listening changes nothing";
    EXPECT_TRUE(m_server.isListening());

    m_server.stop();
    EXPECT_TRUE(waiting.waitForClose());
    // The socket file goes with the server, so a later connection attempt finds nothing at the
    // path.
    EXPECT_FALSE(QFileInfo::exists(m_path));
    EXPECT_FALSE(SocketPeer(m_path).connected());
    // The tool still finishes; its reply has nowhere to go.
    m_gate.open();
}

TEST_F(CLIServerTest, aSecondServerOnThePathLeavesTheFirstAlone)
{
    CLIServer second(m_path);
    const Result<void> started = second.start(m_toolbox);
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.error().message,
              QStringLiteral("Could not bind %1: Address already in use").arg(m_path));
    // Stopping a server that failed to bind must not remove the socket file, which belongs to the
    // first; the connection below would fail if it did.
    second.stop();

    SocketPeer peer(m_path);
    ASSERT_TRUE(peer.write(request(1, QStringLiteral("count"))));
    EXPECT_EQ(peer.replies(1).value(0)[QStringLiteral("id")], JSONValue(1));
}

TEST_F(CLIServerTest, closesPeersOfAnotherUser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "connecting as another user needs root";
    // A folder and socket opened up, so that another user can reach a server at all.
    QTemporaryDir open(QStringLiteral("/tmp/vistrel-peers-XXXXXX"));
    CLIServer server(open.filePath(QStringLiteral("cli.sock")));
    ASSERT_TRUE(server.start(m_toolbox).ok());
    // QFile's permission digits are hexadecimal, for owner, user, group and others. Others may
    // enter the folder, and the next line lets them write to the socket, which connecting needs on
    // Linux.
    ASSERT_TRUE(QFile::setPermissions(open.path(), QFile::Permissions(0x7755)));
    ASSERT_TRUE(QFile::setPermissions(server.path(), QFile::Permissions(0x6666)));
    // Request and address are made before fork(): the child has only the forking thread, and a
    // lock held by another thread at that moment would never be released in it.
    const QByteArray line = request(1, QStringLiteral("count"));
    const CLISocket::Address address(server.path().toStdString());
    const pid_t child = fork();
    if (child == 0) {
        // The group changes first, because a process that has given up root may no longer change
        // it.
        if (setresgid(4242, 4242, 4242) != 0 || setresuid(4242, 4242, 4242) != 0)
            _exit(3);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (connect(fd, address.get(), address.size()) != 0)
            _exit(4);
        (void)!send(fd, line.constData(), static_cast<size_t>(line.size()), MSG_NOSIGNAL);
        char byte;
        const ssize_t count = read(fd, &byte, 1);
        // End of stream and a reset both mean that the server closed without answering; a byte
        // read gives 5. _exit() leaves without running the test program's exit handlers in the
        // child.
        _exit(count == 0 || (count < 0 && errno == ECONNRESET) ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3, 4: the child could not connect; 5: it got an answer";
    // The request was sent, but the tool must not have run for it.
    EXPECT_EQ(m_calls, 0);
}

} // namespace
