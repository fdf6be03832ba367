/*
 * Carries each request line from the worker thread to a coroutine on the main thread and its reply
 * back. m_connections doubles as the running mark: receive and send return early once stop has
 * cleared it.
 */
#include "CLIServer.h"

#include "RequestDecision.h"
#include "ServerConnections.h"
#include "Toolbox.h"
#include "platform/process/Async.h"

CLIServer::CLIServer(QString path, ServerLimits limits, QObject *parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_limits(limits)
{
    m_thread.setObjectName(QStringLiteral("vistrel.cli"));
}

CLIServer::~CLIServer()
{
    // A QThread must not be destroyed while it still runs.
    stop();
}

Result<void> CLIServer::start(AppState &state)
{
    if (isListening())
        return {};
    return start(std::make_shared<const Toolbox>(state));
}

Result<void> CLIServer::start(std::shared_ptr<const Toolbox> toolbox)
{
    if (isListening())
        return {};
    m_toolbox = std::move(toolbox);
    Outcome<CLISocket::Listener> listener = CLISocket::listen(m_path.toStdString());
    if (!listener)
        return Error {QString::fromStdString(listener.failure())};
    m_listener = std::move(listener).value();

    m_connections = std::make_unique<ServerConnections>(m_limits);
    // Moved before the thread starts, so its slots and the calls below run in the worker's event
    // loop.
    m_connections->moveToThread(&m_thread);
    connect(m_connections.get(), &ServerConnections::lineReceived, this, &CLIServer::receive,
            Qt::QueuedConnection);
    m_thread.start();
    QMetaObject::invokeMethod(m_connections.get(), [connections = m_connections.get(), fd = m_listener.fd] {
        connections->listen(fd);
    });
    return {};
}

void CLIServer::stop()
{
    if (!m_connections)
        return;
    // Blocks until the worker has closed its connections, so calling stop from the worker thread
    // would deadlock.
    QMetaObject::invokeMethod(
        m_connections.get(), [connections = m_connections.get()] { connections->closeAll(); },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    // Deleted from this thread, which is sound only after wait has returned; the listener is
    // closed last, when no worker code can use its descriptor.
    m_connections.reset();
    CLISocket::close(m_listener);
}

void CLIServer::receive(quint64 serial, const QByteArray &line)
{
    // A line queued before stop can still arrive after it.
    if (!m_connections)
        return;
    Async::detach(answer(this, serial, line, m_toolbox));
}

QCoro::Task<> CLIServer::answer(QPointer<CLIServer> server, quint64 serial, QByteArray line,
                                std::shared_ptr<const Toolbox> toolbox)
{
    // The server may be destroyed during this wait, hence the QPointer check afterwards; the
    // shared pointer passed along keeps the catalogue independent of the server's life.
    const QByteArray reply = co_await handleRequest(std::move(line), std::move(toolbox));
    if (server)
        server->send(serial, reply);
}

void CLIServer::send(quint64 serial, const QByteArray &reply)
{
    if (!m_connections)
        return;
    QMetaObject::invokeMethod(m_connections.get(), [connections = m_connections.get(), serial, reply] {
        connections->send(serial, reply);
    });
}
