#pragma once

// The command server's worker: the listening descriptor, every client connection, their buffers
// and all their reads and writes, on one thread of its own (CLIServer.h owns that thread).
//
// Each accepted connection gets a serial number that is never reused; lines go to the main thread
// with it, and replies come back by it, so a reply for a connection that has closed is dropped even
// when a new connection got the same descriptor. Every line handed on gets exactly one reply by
// send(). Descriptors are non-blocking: a reply goes into the connection's outgoing buffer and out
// as the socket takes it, so a client that never reads holds up nobody else. Peers running as
// another user are closed at once. A line over maxLineBytes is answered with a failure and the
// connection closes once that reply is out.
//
// Bounds (ServerLimits.h). A connection is read only while it has few requests running and few
// reply bytes waiting; past either, its lines stay in the socket until it takes its replies, so a
// client that sends without reading grows nothing here. Too many waiting reply bytes, or no byte
// moving for the idle timeout with nothing running, close it. Connections past the cap displace
// the longest idle one (nothing running, no reply waiting, no request sent but unread: callers
// that start together are accepted before any is read) or wait in the listening socket's queue
// until one closes, and a descriptor kept in reserve lets the loop close a client even when the
// process has run out of them, rather than wake for it without end.
//
// Threads: every member function runs on the worker thread; lineReceived() is emitted there and
// reaches the main thread queued. Failure: a read or write error, or the peer's end of file, closes
// that connection alone; requests it had sent still run.

#include "ServerLimits.h"
#include "client/LineBuffer.h"

#include <QByteArray>
#include <QHash>
#include <QObject>

#include <memory>

class QSocketNotifier;

class ServerConnections : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype maxLineBytes = 16 * 1024 * 1024;

    explicit ServerConnections(ServerLimits limits = {});
    ~ServerConnections() override;

    // Starts accepting on the listening descriptor, which stays the caller's to close.
    void listen(int listenFD);
    // The reply to a line handed on with this serial; dropped when the connection has closed.
    void send(quint64 serial, const QByteArray &line);
    // Stops accepting and closes every connection at once, written or not.
    void closeAll();

signals:
    void lineReceived(quint64 serial, const QByteArray &line);

private:
    struct Connection;

    void acceptPending();
    void admit(int fd);
    bool displaceIdlest();
    bool refuseWithReserve(int listenFD);
    void pauseAccepting();
    // Accepting again after a pause, once a connection closed or went idle.
    void resumeAccepting();
    void readPending(quint64 serial);
    void handOn(quint64 serial);
    void queue(quint64 serial, const QByteArray &line);
    void writePending(quint64 serial);
    void refuseLongLine(quint64 serial);
    void expire(quint64 serial);
    void touch(Connection &connection);
    void close(quint64 serial);

    ServerLimits m_limits;
    std::unique_ptr<QSocketNotifier> m_acceptNotifier;
    QHash<quint64, std::shared_ptr<Connection>> m_connections;
    quint64 m_nextSerial = 1;
    // Counts every byte movement; a connection's last count tells which one idles longest.
    quint64 m_activity = 0;
    // Closed to make room to accept, and close, a client when the process has no descriptor left.
    int m_reserveFD = -1;
};
