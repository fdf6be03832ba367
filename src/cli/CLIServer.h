#pragma once

// The command server inside the editor: it listens on the command socket (CLISocket.h) for its
// whole life, accepts clients up to its limits (ServerLimits.h), and answers every request line
// with one reply line on the connection the request came from.
//
// Wire format. A request line is one compact JSON object and a newline: "id" (any value, echoed in
// the reply), "cwd" (the caller's working folder), "tool" (a catalogue name, hyphens and any letter
// case allowed) and "args" (option name to value; "_" holds the positional values), or "help" (a
// string: empty for the index, else a tool name), which makes the line a help request. A reply
// line is RequestDecision.h's.
//
// Threads. A worker thread with its own event loop owns the listening descriptor, the connections,
// their buffers and every read and write (ServerConnections.h). Each line starts its request's
// coroutine on the main thread by a queued call; the catalogue runs there, against the editor state,
// and the reply goes back to the worker by the connection's serial number. A tool that waits lets
// later lines run meanwhile, so replies may come back in another order than their requests; the
// "id" tells them apart. The public functions are for the main thread.
//
// Lifecycle: created (nothing open) -> listening (start) -> stopped (stop, also on destruction).
// Stopping closes every connection at once and removes the socket file if it is still this
// server's; requests still running finish their tools, and their replies are dropped.
//
// Failure: a socket that cannot be set up fails start() with the sentence to log; the editor then
// runs without a command socket. A connection's errors, or its going past the limits, close that
// connection alone.

#include "ServerLimits.h"
#include "client/CLISocket.h"
#include "model/Result.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <memory>

class AppState;
class ServerConnections;
class Toolbox;

class CLIServer : public QObject
{
    Q_OBJECT

public:
    // `limits` bound what clients may hold (ServerLimits.h); tests make them small.
    explicit CLIServer(QString path, ServerLimits limits = {}, QObject *parent = nullptr);
    ~CLIServer() override;

    const QString &path() const { return m_path; }
    bool isListening() const { return m_listener.fd >= 0; }

    // Builds the program's catalogue over `state`, which must outlive the server, and listens.
    // Does nothing while listening. The catalogue is kept even when listening fails.
    Result<void> start(AppState &state);
    // The same with a given catalogue, for tests and benchmarks.
    Result<void> start(std::shared_ptr<const Toolbox> toolbox);

    // Closes everything at once; returns when the worker thread has ended.
    void stop();

private:
    void receive(quint64 serial, const QByteArray &line);
    // One request's coroutine on the main thread; its reply is dropped when the server is gone.
    static QCoro::Task<> answer(QPointer<CLIServer> server, quint64 serial, QByteArray line,
                                std::shared_ptr<const Toolbox> toolbox);
    void send(quint64 serial, const QByteArray &reply);

    QString m_path;
    ServerLimits m_limits;
    std::shared_ptr<const Toolbox> m_toolbox;
    CLISocket::Listener m_listener;
    QThread m_thread;
    // Lives on m_thread while listening; destroyed only once that thread has ended.
    std::unique_ptr<ServerConnections> m_connections;
};
