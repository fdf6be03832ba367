#include "ManagedRequest.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QThread>

#include <QCoroNetworkReply>

#include <algorithm>
#include <memory>

namespace {

// One manager per thread, as Qt requires; it ends with its thread (or the application).
QNetworkAccessManager &network()
{
    thread_local QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager;
        QCoreApplication *application = QCoreApplication::instance();
        if (application && application->thread() == QThread::currentThread())
            manager->setParent(application);
        else
            QObject::connect(QThread::currentThread(), &QThread::finished, manager, &QObject::deleteLater);
    }
    return *manager;
}

QNetworkRequest qtRequest(const WebRequest &request)
{
    QNetworkRequest made(request.url);
    for (const auto &[name, value] : request.headers)
        made.setRawHeader(name, value);
    made.setTransferTimeout(int(std::clamp(request.timeout * 1000.0, 1.0, 2.0e9)));
    return made;
}

struct ReplyDeleter
{
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

// Errors raised by the transport rather than by an HTTP status the server chose.
bool isTransportFailure(const QNetworkReply &reply)
{
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::NoError)
        return false;
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return true;
    return error < QNetworkReply::ContentAccessDenied || error == QNetworkReply::ProtocolFailure;
}

QString transportFailureText(const QNetworkReply &reply, const std::stop_token &stop)
{
    // A reply is aborted by a stop request, or else by Qt when it ran out of its idle time.
    if (reply.error() == QNetworkReply::OperationCanceledError)
        return stop.stop_requested() ? QStringLiteral("The request was cancelled.")
                                     : QStringLiteral("The request timed out.");
    return reply.errorString();
}

// A connection closed before the length its header announced: Qt can hand such a body over as a
// finished answer when the close arrives with the last bytes. Compressed bodies are left alone,
// since their header counts the compressed bytes.
bool endedShort(const QNetworkReply &reply, const QByteArray &body)
{
    bool announced = false;
    const qint64 length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
    const QByteArray encoding = reply.rawHeader("Content-Encoding");
    return announced && (encoding.isEmpty() || encoding == "identity") && body.size() < length;
}

} // namespace

QCoro::Task<Result<WebAnswer>> sendManaged(WebRequest request, QByteArray method, QByteArray body,
                                           std::stop_token stop)
{
    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(
        network().sendCustomRequest(qtRequest(request), method, body));
    // Declared after the reply, so a stop on another thread has finished posting before the reply
    // goes; the abort itself runs on the reply's thread.
    const std::stop_callback onStop(stop, [target = reply.get()] {
        QMetaObject::invokeMethod(target, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    co_await reply.get();
    if (isTransportFailure(*reply))
        co_return Error {transportFailureText(*reply, stop)};
    QByteArray received = reply->readAll();
    if (endedShort(*reply, received))
        co_return Error {QStringLiteral("The connection closed before the whole answer arrived.")};
    co_return WebAnswer {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                         std::move(received)};
}
