#pragma once

// The command server's worker: the listening descriptor, every client connection, their buffers
// and all their reads and writes, on one thread of its own (CLIServer.h owns that thread).
//
// Each accepted connection gets a serial number that is never reused; lines go to the main thread
// with it, and replies come back by it, so a reply for a connection that has closed is dropped even
// when a new connection got the same descriptor. Descriptors are non-blocking: a reply goes into
// the connection's outgoing buffer and out as the socket takes it, so a client that never reads
// holds up nobody else. Peers running as another user are closed at once. A line over
// maxLineBytes is answered with a failure and the connection closes once that reply is out.
//
// Threads: every member function runs on the worker thread; lineReceived() is emitted there and
// reaches the main thread queued. Failure: a read or write error, or the peer's end of file, closes
// that connection alone; requests it had sent still run.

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

    ServerConnections();
    ~ServerConnections() override;

    // Starts accepting on the listening descriptor, which stays the caller's to close.
    void listen(int listenFD);
    // Queues `line` for the connection with this serial; dropped when it has closed.
    void send(quint64 serial, const QByteArray &line);
    // Stops accepting and closes every connection at once, written or not.
    void closeAll();

signals:
    void lineReceived(quint64 serial, const QByteArray &line);

private:
    struct Connection;

    void acceptPending();
    void readPending(quint64 serial);
    void writePending(quint64 serial);
    void refuseLongLine(quint64 serial);
    void close(quint64 serial);

    std::unique_ptr<QSocketNotifier> m_acceptNotifier;
    QHash<quint64, std::shared_ptr<Connection>> m_connections;
    quint64 m_nextSerial = 1;
};
