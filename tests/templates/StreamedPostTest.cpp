// The streamed upload against servers of its own that misbehave as networks do: answers in pieces,
// early answers, closes, stalls; and over TLS with a trusted and an untrusted certificate.
#include "fixtures/Await.h"
#include "fixtures/MediaFixtures.h"
#include "platform/web/HttpTransport.h"

#include <QBuffer>
#include <QFile>
#include <QNetworkProxy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the server does once it has read a request's head (and, unless it answers early, its body).
struct Script
{
    // The tests fill these fields by position, so their order matters: `{{}, false, false, true}`
    // means no pieces, no early answer, no close, and a stall.
    QList<QByteArray> pieces; // written one event-loop turn apart
    bool answerEarly = false; // after the head, while the body still comes
    bool close = true; // after the last piece; else the connection stays open
    bool stall = false; // never answers
};

// One connection's request as the server saw it.
struct Seen
{
    QByteArray head;
    QByteArray body;
    // -1 means that the end of the head has not been seen yet. After that it is the announced
    // length, or 0 when the head has none.
    qint64 length = -1;
};

// A server on 127.0.0.1 that plays a script to each connection; TLS when given a certificate.
class ScriptedServer
{
public:
    // The server is passed in so that the TLS tests can hand over a `QSslServer`, while the rest
    // of the class stays the same.
    explicit ScriptedServer(std::unique_ptr<QTcpServer> server = std::make_unique<QTcpServer>())
        : m_server(std::move(server))
    {
        // This signal comes once a connection can be fetched from the queue, which for TLS is
        // after the handshake. The lambda holds `this`, and the sender belongs to this object, so
        // the connection ends together with it.
        QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, [this] { accept(); });
        // No port is given, so the system picks a free one and `url` asks for it afterwards.
        m_server->listen(QHostAddress::LocalHost);
    }

    QUrl url(const QString &scheme = QStringLiteral("http")) const
    {
        // `arg` replaces the marker with the lowest number first: `%1` takes the scheme and `%2`
        // the port. `%20` would count as a marker too, but no third value follows, so it stays in
        // the query as an encoded space.
        return QUrl(QStringLiteral("%1://127.0.0.1:%2/upload/s-1?part=a%20b")
                        .arg(scheme)
                        .arg(m_server->serverPort()));
    }
    // The script is read while a connection is being served, so it has to be set before the
    // request is made.
    void play(Script script) { m_script = std::move(script); }
    const Seen &seen() const { return m_seen; }

private:
    void accept()
    {
        // One signal may stand for more than one waiting connection, so the queue is emptied.
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            // There is one record for the whole server. It describes the latest connection, so
            // requests have to come one after another.
            m_seen = {};
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // A TLS connection is handed over after its handshake, maybe with bytes already in.
            if (socket->bytesAvailable() > 0)
                read(socket);
        }
    }

    void read(QTcpSocket *socket)
    {
        // `takeHead` may set the length, so the state before it is kept. Comparing the two shows
        // whether this very read completed the head.
        const bool headWasIn = m_seen.length >= 0;
        if (headWasIn)
            m_seen.body += socket->readAll();
        else
            takeHead(socket->readAll());
        // A request without a length counts as complete as soon as its head is in, since its
        // length is then 0. A body of 4 bytes of which 2 came along with the head waits for
        // another read.
        const bool bodyIsIn = m_seen.length >= 0 && m_seen.body.size() >= m_seen.length;
        // An early answer starts on the one read that completes the head, so the body arriving
        // afterwards does not start it again. Otherwise the answer waits for the whole body.
        if (!m_script.stall
            && ((!headWasIn && m_seen.length >= 0 && m_script.answerEarly)
                || (bodyIsIn && !m_script.answerEarly)))
            write(socket, 0);
    }

    void takeHead(const QByteArray &bytes)
    {
        // The blank line may be split between two reads, so the search runs over everything
        // collected so far.
        m_seen.head += bytes;
        const qsizetype end = m_seen.head.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // Bytes behind the blank line already belong to the body. They have to be copied before
        // the head is cut off at that place.
        m_seen.body = m_seen.head.mid(end + 4);
        m_seen.head.truncate(end);
        // The leading line break ties the match to the start of a header line. The searched text
        // is 18 characters long, hence the offset below, and the split stops at the end of the
        // line: `\r\nContent-Length: 9437189\r\nConnection` gives 9437189.
        const qsizetype field = m_seen.head.indexOf("\r\nContent-Length: ");
        m_seen.length = field < 0 ? 0 : m_seen.head.mid(field + 18).split('\r').first().toLongLong();
    }

    void write(QTcpSocket *socket, qsizetype piece)
    {
        // With no pieces at all this is reached at once, which is how a server that closes without
        // an answer is played.
        if (piece == m_script.pieces.size()) {
            // `disconnectFromHost` waits for bytes still to be written, so the last piece is not
            // lost.
            if (m_script.close)
                socket->disconnectFromHost();
            return;
        }
        socket->write(m_script.pieces[piece]);
        // Flushing hands the piece to the system now, and the next one follows a turn later, so
        // that they do not leave as one write. With the socket as its context the timer does
        // nothing once the socket is gone.
        socket->flush();
        QTimer::singleShot(0, socket, [this, socket, piece] { write(socket, piece + 1); });
    }

    std::unique_ptr<QTcpServer> m_server;
    Script m_script;
    Seen m_seen;
};

// The second term shifts the sequence, so a block that is lost, repeated or swapped shows up. With
// `i * 7` alone the bytes would repeat every 256 places; with it byte 0 is 0 while byte 256 is
// 1792 + 1, which wraps to 1.
QByteArray pattern(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

// A `size` below zero means the real size of the body. Another value makes the request announce
// something that the device does not hold. The timeout is in seconds.
Result<WebAnswer> post(const QUrl &url, const QByteArray &body, double timeout = 30,
                       std::stop_token stop = {}, qint64 size = -1)
{
    // The request keeps only a pointer to this device. It may live on the stack because `await`
    // returns after the request has ended.
    QBuffer device;
    device.setData(body);
    device.open(QIODevice::ReadOnly);
    return fixtures::await(
        HttpTransport::shared().streamedPost({url,
                                              {{"X-Goog-Upload-Command", "upload, finalize"}},
                                              &device,
                                              size < 0 ? body.size() : size,
                                              timeout},
                                             std::move(stop)));
}

const QByteArray kOk = "HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\n{\"file\":{}}";

TEST(StreamedPost, ALargeBodyArrivesWholeAfterAnExactHead)
{
    ScriptedServer server;
    server.play({{kOk}});
    // 9 * 1024 * 1024 + 5 is the 9437189 expected in the head below. The odd five bytes make sure
    // that the last block is not a full one.
    const QByteArray body = pattern(9 * 1024 * 1024 + 5);
    const Result<WebAnswer> answer = post(server.url(), body);
    ASSERT_TRUE(answer.ok()) << qPrintable(answer.error().message);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "{\"file\":{}}");
    // The whole head is compared, so an added, missing or reordered header fails. The query keeps
    // its `%20`, and the host carries its port.
    EXPECT_EQ(
        server.seen().head,
        "POST /upload/s-1?part=a%20b HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(server.url().port())
            + "\r\nContent-Length: 9437189\r\nConnection: close\r\nX-Goog-Upload-Command: upload, finalize");
    // Comparing inside `EXPECT_TRUE` keeps a failure from printing nine megabytes twice.
    EXPECT_TRUE(server.seen().body == body);
}

TEST(StreamedPost, AnswersAreReadHoweverTheServerSendsThem)
{
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // The first row breaks inside the version, the status, a header name and the blank line. In
    // the chunked row the first piece ends one byte short of its 4-byte chunk, and the 5-byte
    // chunk is `:1}` with a line break, which is data and stays in the result. Where the
    // connection stays open, the end has to be recognised from the length or the last chunk.
    const struct
    {
        const char *name;
        Script script;
        int status; // 0: the upload fails
        QByteArray body; // or the failure's sentence
    } cases[] = {
        {"split across reads",
         {{"HTT", "P/1.1 2", "01 Created\r\nContent-Le", "ngth: 4\r\n\r", "\n{", "}\r\n"}},
         201,
         "{}\r\n"},
        {"in chunks",
         {{chunked + "4\r\n{\"a", "\"\r\n5\r\n:1}\r\n\r\n0\r\n\r\n"}, false, false},
         200,
         "{\"a\":1}\r\n"},
        {"up to the close", {{"HTTP/1.1 200 OK\r\n\r\n", "{}"}}, 200, "{}"},
        {"a status error", {{"HTTP/1.1 413 Too Large\r\nContent-Length: 7\r\n\r\ntoo big"}}, 413, "too big"},
        {"a refusal before the body is sent",
         {{"HTTP/1.1 403 Forbidden\r\nContent-Length: 2\r\n\r\n{}"}, true, false},
         403,
         "{}"},
        {"closed before the announced length",
         {{"HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n{\"fi"}},
         0,
         "The connection closed before the whole answer arrived."},
        {"closed without an answer", {{}}, 0, "The connection closed before the whole answer arrived."},
        {"closed inside the chunks",
         {{chunked + "9\r\n{\"a"}},
         0,
         "The connection closed before the whole answer arrived."},
        {"not HTTP", {{"220 ftp ready\r\n"}, false, false}, 0, "The server's answer is not HTTP."},
    };
    ScriptedServer server;
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        server.play(row.script);
        // With six megabytes to send, the refusal that follows the head arrives while the body is
        // still on its way.
        const Result<WebAnswer> answer = post(server.url(), pattern(6 * 1024 * 1024));
        // In these rows `body` holds the sentence of the error instead of an answer.
        if (row.status == 0) {
            ASSERT_FALSE(answer.ok());
            EXPECT_EQ(answer.error().message, row.body);
            continue;
        }
        ASSERT_TRUE(answer.ok()) << qPrintable(answer.error().message);
        EXPECT_EQ(answer->status, row.status);
        EXPECT_EQ(answer->body, row.body);
    }
}

TEST(StreamedPost, AStalledServerTimesOutAndAStopCancels)
{
    ScriptedServer server;
    server.play({{}, false, false, true});
    const Result<WebAnswer> stalled = post(server.url(), "body", 0.2);
    ASSERT_FALSE(stalled.ok());
    EXPECT_EQ(stalled.error().message, "The request timed out.");

    std::stop_source stop;
    // The timer fires once `await` runs the event loop, so the stop meets a request already begun.
    // The server still stalls, and the limit is now 30 seconds, so the stop is what ends it.
    QTimer::singleShot(0, [&stop] { stop.request_stop(); });
    const Result<WebAnswer> cancelled = post(server.url(), "body", 30, stop.get_token());
    ASSERT_FALSE(cancelled.ok());
    EXPECT_EQ(cancelled.error().message, "The request was cancelled.");
}

TEST(StreamedPost, FailuresBeforeAnAnswerHaveTheirSentences)
{
    QUrl refused;
    {
        // The server lives just long enough to be given a port. Once it is destroyed nobody
        // listens there, and the connection is refused.
        ScriptedServer gone;
        refused = gone.url();
    }
    const Result<WebAnswer> unreachable = post(refused, "body");
    ASSERT_FALSE(unreachable.ok());
    EXPECT_EQ(unreachable.error().message, "Connection refused");

    ScriptedServer server;
    server.play({{kOk}});
    // Ten bytes are announced but the device holds four, so the device runs dry before the upload
    // is complete.
    const Result<WebAnswer> shorter = post(server.url(), "body", 30, {}, 10);
    ASSERT_FALSE(shorter.ok());
    EXPECT_EQ(shorter.error().message, "The video could not be read: it ended before its size");

    // One address has the wrong scheme, one has no host and one has neither scheme nor host.
    for (const char *address : {"ftp://127.0.0.1/upload", "http:///upload", "not a url"}) {
        const Result<WebAnswer> refusedUrl = post(QUrl(address), "body");
        ASSERT_FALSE(refusedUrl.ok());
        EXPECT_EQ(refusedUrl.error().message, "The service address is not a valid URL.") << address;
    }
}

TEST(StreamedPost, TheApplicationsProxyCarriesTheUpload)
{
    QTcpServer proxy;
    ASSERT_TRUE(proxy.listen(QHostAddress::LocalHost));
    QByteArray received;
    QObject::connect(&proxy, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = proxy.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [&received, socket] {
            // Taken before the new bytes are added, so the tunnel is confirmed exactly once, on
            // the read that completes the CONNECT head.
            const bool tunnelled = received.contains("\r\n\r\n");
            received += socket->readAll();
            if (!tunnelled && received.contains("\r\n\r\n"))
                socket->write("HTTP/1.1 200 Connection established\r\n\r\n");
            // The CONNECT head has no body, so this ending appears only once the POST has come
            // through the tunnel as a whole.
            if (received.endsWith("\r\n\r\nbody"))
                socket->write(kOk);
        });
    });
    // Setting an application proxy displaces the use of the system's configuration, so the old
    // state is remembered and put back below.
    const bool system = QNetworkProxyFactory::usesSystemConfiguration();
    QNetworkProxy::setApplicationProxy(
        {QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.serverPort()});
    const Result<WebAnswer> answer = post(QUrl("http://upload.example:8080/upload/s-1"), "body");
    // Restored before the assertions, because a failed `ASSERT_TRUE` leaves the test at once and
    // later tests would keep using this proxy.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::DefaultProxy);
    QNetworkProxyFactory::setUseSystemConfiguration(system);
    ASSERT_TRUE(answer.ok()) << qPrintable(answer.error().message);
    EXPECT_EQ(answer->body, "{\"file\":{}}");
    EXPECT_TRUE(received.startsWith("CONNECT upload.example:8080 HTTP/1.1\r\n")) << received.constData();
    // Inside the tunnel the request names only the path, as it would to the server itself, and not
    // the full address that a proxy gets without a tunnel.
    EXPECT_TRUE(received.contains("\r\n\r\nPOST /upload/s-1 HTTP/1.1\r\nHost: upload.example:8080\r\n"))
        << received.constData();
}

// The same scripted server behind TLS. The test certificate is unknown at the start of each test,
// and a test that wants it accepted calls `trust` before it posts.
class StreamedPostOverTls : public testing::Test
{
protected:
    void SetUp() override
    {
        // `value(0)` gives a null certificate when the file yields none, which the assertion below
        // catches. A fatal failure in `SetUp` keeps the test body from running.
        m_certificate = QSslCertificate::fromPath(fixtures::media("tls-cert.pem")).value(0);
        QFile key(fixtures::media("tls-key.pem"));
        ASSERT_TRUE(key.open(QIODevice::ReadOnly));
        ASSERT_FALSE(m_certificate.isNull());
        auto server = std::make_unique<QSslServer>();
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(m_certificate);
        configuration.setPrivateKey(QSslKey(&key, QSsl::Ec));
        // The server does not ask the client for a certificate; what is tested is the client's
        // check of the server.
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(configuration);
        m_server = std::make_unique<ScriptedServer>(std::move(server));
        m_server->play({{kOk}});
    }
    // The default configuration holds for the whole process, so it is put back even when the test
    // has failed.
    void TearDown() override { QSslConfiguration::setDefaultConfiguration(m_default); }

    // Makes this process trust the test certificate, as if the system did.
    void trust()
    {
        QSslConfiguration configuration = m_default;
        configuration.addCaCertificate(m_certificate);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }

    // Read when the fixture is constructed, hence before `trust` can change the default.
    const QSslConfiguration m_default = QSslConfiguration::defaultConfiguration();
    QSslCertificate m_certificate;
    std::unique_ptr<ScriptedServer> m_server;
};

TEST_F(StreamedPostOverTls, ATrustedServerGetsTheBodyAndAnswers)
{
    trust();
    const QByteArray body = pattern(5 * 1024 * 1024 + 3);
    const Result<WebAnswer> answer = post(m_server->url("https"), body);
    ASSERT_TRUE(answer.ok()) << qPrintable(answer.error().message);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "{\"file\":{}}");
    EXPECT_TRUE(m_server->seen().body == body);
}

TEST_F(StreamedPostOverTls, AnUntrustedServerGetsNothing)
{
    const Result<WebAnswer> answer = post(m_server->url("https"), "secret video");
    ASSERT_FALSE(answer.ok());
    EXPECT_FALSE(answer.error().message.isEmpty());
    // The body and the head must both be empty: a failed check has to stop the upload before even
    // the address and headers are sent.
    EXPECT_TRUE(m_server->seen().body.isEmpty());
    EXPECT_TRUE(m_server->seen().head.isEmpty());
}

} // namespace
