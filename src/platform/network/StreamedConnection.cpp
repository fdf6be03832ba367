#include "StreamedConnection.h"

#include "platform/web/HttpAnswerReader.h"

#include <QIODevice>
#include <QNetworkProxy>
#include <QSslSocket>
#include <QTimer>

#include <QCoroSignal>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Blocks are read from the body this large, and the socket is topped up while less than the
// high-water mark waits in its buffer: large writes keep the event loop's share small.
constexpr qint64 kBlock = 1024 * 1024;
constexpr qint64 kHighWater = 4 * kBlock;

bool isHttps(const QUrl &url)
{
    return url.scheme() == u"https"_s;
}

bool isUsable(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty() && (isHttps(url) || url.scheme() == u"http"_s);
}

// The first proxy the application's settings give for the URL that a plain connection can go
// through: none, or one that tunnels. Nothing when every proxy offered would need a cache's rules.
std::optional<QNetworkProxy> proxyFor(const QUrl &url)
{
    for (const QNetworkProxy &proxy : QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url))) {
        if (proxy.type() == QNetworkProxy::NoProxy
            || proxy.capabilities() & QNetworkProxy::TunnelingCapability)
            return proxy;
    }
    return std::nullopt;
}

QByteArray requestHead(const StreamedPost &post)
{
    QByteArray target = post.url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!target.startsWith('/'))
        target.prepend('/');
    QByteArray head = "POST " + target + " HTTP/1.1\r\nHost: "
        + post.url.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1()
        + "\r\nContent-Length: " + QByteArray::number(post.size) + "\r\nConnection: close\r\n";
    for (const auto &[name, value] : post.headers)
        head += name + ": " + value + "\r\n";
    return head + "\r\n";
}

// One request on one socket, driven by the socket's signals. It ends once, with the answer or the
// failure, and then signals `finished` from the event loop, never from inside a socket's signal.
class Connection : public QObject
{
    Q_OBJECT

public:
    Connection(StreamedPost post, const QNetworkProxy &proxy);
    void open();
    void finish(Result<WebAnswer> result);
    const std::optional<Result<WebAnswer>> &result() const { return m_result; }

signals:
    void finished();

private:
    void sendHead();
    void topUp();
    qint64 waiting() const;
    void readAnswer();
    void closed();
    void failed(QAbstractSocket::SocketError error);

    StreamedPost m_post;
    QTcpSocket *m_socket;
    QTimer m_idle;
    HttpAnswerReader m_reader;
    qint64 m_sent = 0;
    std::optional<Result<WebAnswer>> m_result;
};

Connection::Connection(StreamedPost post, const QNetworkProxy &proxy)
    : m_post(std::move(post))
    , m_socket(isHttps(m_post.url) ? new QSslSocket(this) : new QTcpSocket(this))
{
    m_socket->setProxy(proxy);
    if (auto *secure = qobject_cast<QSslSocket *>(m_socket))
        connect(secure, &QSslSocket::encrypted, this, &Connection::sendHead);
    else
        connect(m_socket, &QTcpSocket::connected, this, &Connection::sendHead);
    connect(m_socket, &QTcpSocket::readyRead, this, &Connection::readAnswer);
    connect(m_socket, &QTcpSocket::disconnected, this, &Connection::closed);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &Connection::failed);
    m_idle.setSingleShot(true);
    m_idle.setInterval(int(std::clamp(m_post.timeout * 1000.0, 1.0, 2.0e9)));
    connect(&m_idle, &QTimer::timeout, this, [this] { finish(Error {u"The request timed out."_s}); });
}

void Connection::open()
{
    m_idle.start();
    const QString host = m_post.url.host();
    if (auto *secure = qobject_cast<QSslSocket *>(m_socket))
        secure->connectToHostEncrypted(host, quint16(m_post.url.port(443)));
    else
        m_socket->connectToHost(host, quint16(m_post.url.port(80)));
}

void Connection::finish(Result<WebAnswer> result)
{
    if (m_result)
        return;
    m_result = std::move(result);
    m_idle.stop();
    m_socket->disconnect(this);
    m_socket->abort();
    QMetaObject::invokeMethod(this, [this] { emit finished(); }, Qt::QueuedConnection);
}

void Connection::sendHead()
{
    m_idle.start();
    m_socket->write(requestHead(m_post));
    // Only now: the handshake's own writes must not start the body before the head.
    connect(m_socket, &QTcpSocket::bytesWritten, this, &Connection::topUp);
    if (auto *secure = qobject_cast<QSslSocket *>(m_socket))
        connect(secure, &QSslSocket::encryptedBytesWritten, this, &Connection::topUp);
    topUp();
}

// A TLS socket reports its plain bytes as written once they are encrypted; the encrypted copy
// waits in a buffer of its own and counts too.
qint64 Connection::waiting() const
{
    const auto *secure = qobject_cast<const QSslSocket *>(m_socket);
    return m_socket->bytesToWrite() + (secure ? secure->encryptedBytesToWrite() : 0);
}

void Connection::topUp()
{
    m_idle.start();
    while (m_sent < m_post.size && waiting() < kHighWater) {
        const QByteArray block = m_post.body->read(std::min(kBlock, m_post.size - m_sent));
        if (block.isEmpty()) {
            const QString reason = m_post.body->errorString();
            return finish(Error {u"The video could not be read: %1"_s.arg(
                m_post.body->atEnd() ? u"it ended before its size"_s : reason)});
        }
        m_socket->write(block);
        m_sent += block.size();
    }
}

void Connection::readAnswer()
{
    m_idle.start();
    if (std::optional<Result<WebAnswer>> answer = m_reader.read(m_socket->readAll()))
        finish(std::move(*answer));
}

void Connection::closed()
{
    readAnswer();
    finish(m_reader.closed());
}

void Connection::failed(QAbstractSocket::SocketError error)
{
    if (error == QAbstractSocket::RemoteHostClosedError)
        return closed();
    readAnswer();
    finish(Error {m_socket->errorString()});
}

struct LaterDeleter
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

} // namespace

QCoro::Task<Result<WebAnswer>> sendStreamed(StreamedPost post, std::stop_token stop)
{
    if (!isUsable(post.url))
        co_return Error {u"The service address is not a valid URL."_s};
    if (isHttps(post.url) && !QSslSocket::supportsSsl())
        co_return Error {u"This computer cannot make secure connections."_s};
    if (stop.stop_requested())
        co_return Error {u"The request was cancelled."_s};
    const std::optional<QNetworkProxy> proxy = proxyFor(post.url);
    if (!proxy)
        co_return Error {u"The network proxy cannot carry the upload."_s};
    const std::unique_ptr<Connection, LaterDeleter> connection(new Connection(std::move(post), *proxy));
    // Declared after the connection, so a stop on another thread has finished posting before the
    // connection goes; the abort itself runs on the connection's thread.
    const std::stop_callback onStop(stop, [target = connection.get()] {
        QMetaObject::invokeMethod(
            target, [target] { target->finish(Error {u"The request was cancelled."_s}); },
            Qt::QueuedConnection);
    });
    connection->open();
    co_await qCoro(connection.get(), &Connection::finished);
    co_return *connection->result();
}

#include "StreamedConnection.moc"
