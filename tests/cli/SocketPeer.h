#pragma once

// A client connection of the test's own to a command socket, read through the event loop so that
// the server's main-thread half keeps running while the test waits for replies.

#include "client/LineBuffer.h"
#include "model/json/JSONValue.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class SocketPeer
{
public:
    explicit SocketPeer(const QString &path);
    ~SocketPeer();
    SocketPeer(const SocketPeer &) = delete;
    SocketPeer &operator=(const SocketPeer &) = delete;

    bool connected() const { return m_fd >= 0; }
    // Sends every byte, blocking; false when the server closed first.
    bool write(QByteArrayView bytes);
    // The next `count` reply lines, parsed; fewer when the server closes first.
    QList<JSONValue> replies(int count);
    // Runs the loop until the server closes the connection; false when it stays open.
    bool waitForClose();
    // Whether the server has closed its end, seen without reading a byte of what it sent.
    bool hungUp() const;
    void close();

private:
    // Reads as the socket becomes readable until `done()`, the server's close or a minute.
    void pump(const std::function<bool()> &done);

    int m_fd = -1;
    LineBuffer m_buffer;
    QList<QByteArray> m_lines;
    bool m_closedByServer = false;
};
