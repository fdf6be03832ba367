#pragma once

// A stand-in for the AI gateway that the upload and cloning benchmarks run in a process of their
// own (the benchmark program started again with `--serve`), so that serving costs the measured
// process nothing. It reads each request's body as it comes and drops it, keeping only a count,
// and answers every request with the JSON its answer function gives for the path; one request per
// connection. Header-only: each benchmark is one program.

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>
#include <functional>
#include <memory>

namespace GatewayStandIn {

// The body of the answer to a request for `path`, given the server's own port.
using Answer = std::function<QByteArray(const QByteArray &path, quint16 port)>;

namespace detail {

// One connection's request: its head, then its body counted and dropped.
struct Connection
{
    QByteArray head;
    qint64 remaining = -1;
    QByteArray path;
};

inline void readHead(Connection &connection, const QByteArray &bytes)
{
    connection.head += bytes;
    const qsizetype end = connection.head.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    connection.path = connection.head.split(' ').value(1);
    const qsizetype field = connection.head.toLower().indexOf("content-length:");
    const qint64 length = field < 0
        ? 0
        : connection.head.mid(field + 15, connection.head.indexOf('\r', field) - field - 15)
              .trimmed()
              .toLongLong();
    connection.remaining = length - (connection.head.size() - (end + 4));
}

inline void serveBytes(QTcpSocket *socket, Connection &connection, const Answer &answer, quint16 port)
{
    while (socket->bytesAvailable() > 0) {
        if (connection.remaining < 0)
            readHead(connection, socket->read(4096));
        else
            connection.remaining -= socket->read(1 << 20).size();
    }
    if (connection.remaining != 0)
        return;
    connection.remaining = -2;
    const QByteArray body = answer(connection.path, port);
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                  + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket->disconnectFromHost();
}

} // namespace detail

// Serves on 127.0.0.1 until killed; prints the port on a line of its own first.
inline int serve(Answer answer)
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return 1;
    const quint16 port = server.serverPort();
    QObject::connect(&server, &QTcpServer::newConnection, [&server, &answer, port] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            auto connection = std::make_shared<detail::Connection>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, connection, &answer, port] {
                detail::serveBytes(socket, *connection, answer, port);
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    std::printf("%u\n", port);
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// Starts this program with `--serve` in `server` and gives the port it serves on, 0 when it failed.
inline quint16 start(QProcess &server)
{
    server.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve")});
    if (!server.waitForReadyRead(-1))
        return 0;
    return quint16(server.readLine().trimmed().toUInt());
}

} // namespace GatewayStandIn
