#pragma once

// The primary editor's ear for later launches of its profile (InstanceMessage.h says what they
// send). A thread of its own accepts on the instance socket and answers "ok" as soon as a line has
// arrived, so a launch is answered even while the editor is still starting or a question is open;
// the arguments reach the main thread as the launched() signal, in the order they came.
//
// One connection is served at a time. A peer of another user is closed unread; a line that is not
// JSON, too long, or not complete within connectionPatience is dropped without an answer, so the
// sender gives up as it does with a silent editor.
//
// Lifecycle: made over a listener that the process entry opened before the application existed;
// listening until close() (also on destruction), which ends the thread and removes the socket file
// if it is still this editor's.
//
// Threads: construct, connect and close on the main thread; launched() is emitted there.

#include "client/CLISocket.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <thread>

class InstanceServer : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds connectionPatience {5000};

    explicit InstanceServer(CLISocket::Listener listener, QObject *parent = nullptr);
    ~InstanceServer() override;

    void close();

signals:
    void launched(const QStringList &arguments);

private:
    void serve();
    void serveConnection(int fd);
    // Waits until `fd` is readable or the wake pipe is written; false on stop or timeout.
    bool waitReadable(int fd, int timeoutMs) const;

    CLISocket::Listener m_listener;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
};
