/*
 * Serves HTTP requests from a loopback socket with answers made by a handler. accept() connects
 * each new socket to serve(), which gathers bytes in a buffer per socket until takeRequest() finds
 * a whole request. The request is then recorded, passed to the handler and answered as the
 * answer's behaviour says. A connection carries one answer and is then closed, unless the answer
 * stalls. listen() has to succeed before base() gives a usable address.
 */
#include "FakeRelay.h"

#include <QTcpSocket>

QString HttpRequest::path() const
{
    return QUrl::fromPercentEncoding(target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?')));
}

QList<std::pair<QString, QString>> HttpRequest::queryItems() const
{
    QList<std::pair<QString, QString>> items;
    const qsizetype mark = target.indexOf('?');
    if (mark < 0)
        return items;
    for (const QByteArray &item : target.mid(mark + 1).split('&')) {
        const qsizetype equals = item.indexOf('=');
        // Splits at the first "=", so "a=b=c" gives "a" and "b=c". A "+" stays a plus sign, as
        // percent-decoding does not turn it into a space.
        items.append({QUrl::fromPercentEncoding(item.left(equals)), QUrl::fromPercentEncoding(item.mid(equals + 1))});
    }
    return items;
}

std::optional<QByteArray> HttpRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

FakeRelay::FakeRelay()
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeRelay::accept);
    m_handler = [](const HttpRequest &) { return HttpAnswer::json(200, "{}"); };
}

// Open connections end with the server; they must not report back to a relay half torn down.
FakeRelay::~FakeRelay()
{
    // The sockets are children of m_server, which is declared first and so destroyed last, after
    // the m_buffers that their disconnected handler uses.
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>())
        socket->disconnect(this);
}

bool FakeRelay::listen()
{
    // No port is given, so the system picks a free one and copies of the suite can run side by
    // side.
    return m_server.listen(QHostAddress::LocalHost);
}

QString FakeRelay::base() const
{
    return QStringLiteral("http://127.0.0.1:%1/relay").arg(m_server.serverPort());
}

void FakeRelay::answerWith(Handler handler)
{
    m_handler = std::move(handler);
    m_requests.clear();
}

void FakeRelay::accept()
{
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The key is a pointer: a later socket at the same address would otherwise inherit
            // these bytes.
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

namespace {

// A complete request at the front of `buffer`, taken out of it; none while bytes are missing.
std::optional<HttpRequest> takeRequest(QByteArray &buffer)
{
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    HttpRequest request;
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        line.chop(line.endsWith('\r') ? 1 : 0);
        const qsizetype colon = line.indexOf(':');
        QByteArray value = line.mid(colon + 1);
        if (value.startsWith(' '))
            value.remove(0, 1);
        request.headers.append({line.left(colon), value});
        // The body's length comes from this header alone; without it the body counts as empty.
        if (line.left(colon).compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = value.trimmed().toLongLong();
    }
    // The 4 is the blank line's "\r\n\r\n". With a head of 50 bytes and a length of 12, nothing is
    // taken before 66 bytes are there.
    if (buffer.size() < headEnd + 4 + length)
        return std::nullopt;
    request.body = buffer.mid(headEnd + 4, length);
    buffer.remove(0, headEnd + 4 + length);
    return request;
}

QByteArray head(const HttpAnswer &answer, qsizetype length)
{
    QByteArray text = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n";
    text += "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n";
    for (const auto &[name, value] : answer.headers)
        text += name + ": " + value + "\r\n";
    return text + "\r\n";
}

} // namespace

void FakeRelay::serve(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const std::optional<HttpRequest> request = takeRequest(buffer);
    if (!request)
        return;
    // Recorded before the answer is chosen, so stalled requests are listed too.
    m_requests.append(*request);
    const HttpAnswer answer = m_handler(*request);
    switch (answer.behaviour) {
    case HttpAnswer::Behaviour::stall:
        return;
    case HttpAnswer::Behaviour::closeMidBody:
        // Promises 100 bytes more than it sends, so the client sees the connection close before
        // the body is complete.
        socket->write(head(answer, answer.body.size() + 100) + answer.body);
        socket->disconnectFromHost();
        return;
    case HttpAnswer::Behaviour::answer:
        socket->write(head(answer, answer.body.size()) + answer.body);
        socket->disconnectFromHost();
        return;
    }
}
