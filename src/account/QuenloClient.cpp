#include "QuenloClient.h"

#include "QuenloAPI.h"
#include "QuenloAccountNeeded.h"
#include "model/JsonReader.h"
#include "model/JsonWriter.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QStringDecoder>
#include <QThread>

#include <QCoroNetworkReply>

#include <cmath>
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

// The first 200 bytes of a body as text; "no details" when they are not valid UTF-8.
QString bodyExcerpt(const QByteArray &raw)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(raw.left(200));
    if (decoder.hasError())
        return QStringLiteral("no details");
    return text;
}

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

// The member under `key`, or null; a reference into the object, never into a copy.
const JSONValue &member(const JSONValue::Object &object, const char *key)
{
    static const JSONValue null;
    const auto found = object.constFind(QString::fromLatin1(key));
    return found == object.constEnd() ? null : *found;
}

std::optional<int> wholeNumber(const JSONValue &value)
{
    const double *number = value.number();
    if (!number || !std::isfinite(*number) || std::trunc(*number) != *number || std::abs(*number) > 1e9)
        return std::nullopt;
    return int(*number);
}

} // namespace

// A successful answer whose body is not a JSON object is an error too: it is not what the service
// sends, and an empty object would read as success with nothing in it.
QuenloResult<JSONValue::Object> QuenloClient::interpret(const QuenloAnswer &answer)
{
    JSONValue::Object object;
    bool isObject = false;
    const std::string_view body(answer.body.constData(), size_t(answer.body.size()));
    if (Result<JSONValue> parsed = JSONValue::parse(body); parsed && parsed->members()) {
        object = *parsed->members();
        isObject = true;
    }
    if (std::optional<QuenloError> error = QuenloClient::check(answer.status, object, answer.body))
        return *error;
    if (!isObject && !answer.body.isEmpty())
        return QuenloError::http(answer.status, bodyExcerpt(answer.body));
    return object;
}

QCoro::Task<Result<QuenloAnswer>> QuenloClient::perform(QuenloRequest prepared, std::stop_token stop)
{
    if (!prepared.request.url().isValid())
        co_return Error {QStringLiteral("The service address is not a valid URL.")};
    if (stop.stop_requested())
        co_return Error {QStringLiteral("The request was cancelled.")};
    QNetworkAccessManager &manager = network();
    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(
        manager.sendCustomRequest(prepared.request, prepared.method, prepared.body));
    // Declared after the reply, so a stop on another thread has finished posting before the reply
    // goes; the abort itself runs on the reply's thread.
    const std::stop_callback onStop(stop, [target = reply.get()] {
        QMetaObject::invokeMethod(target, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    co_await reply.get();
    if (isTransportFailure(*reply))
        co_return Error {transportFailureText(*reply, stop)};
    QByteArray body = reply->readAll();
    if (endedShort(*reply, body))
        co_return Error {QStringLiteral("The connection closed before the whole answer arrived.")};
    co_return QuenloAnswer {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                            std::move(body)};
}

QNetworkRequest QuenloClient::request(const QUrl &url, double timeout) const
{
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setRawHeader("X-Quenlo-Client", QuenloAPI::clientHeader().toUtf8());
    request.setTransferTimeout(int(std::clamp(timeout * 1000.0, 1.0, 2.0e9)));
    return request;
}

QCoro::Task<QuenloResult<JSONValue::Object>> QuenloClient::json(QString path, QByteArray method,
                                                                std::optional<JSONValue> json,
                                                                QHash<QByteArray, QByteArray> headers,
                                                                double timeout, std::stop_token stop) const
{
    QuenloRequest prepared {request(QuenloAPI::endpoint(path), timeout), std::move(method), {}};
    if (json) {
        const std::optional<std::string> text = writeJson(*json);
        if (!text)
            co_return Error {QStringLiteral("The request could not be written as JSON.")};
        prepared.body = QByteArray::fromStdString(*text);
        prepared.request.setRawHeader("Content-Type", "application/json");
    }
    for (auto header = headers.cbegin(); header != headers.cend(); ++header)
        prepared.request.setRawHeader(header.key(), header.value());
    auto reply = co_await send(std::move(prepared), std::move(stop));
    co_return reply;
}

QCoro::Task<QuenloResult<JSONValue::Object>> QuenloClient::send(QuenloRequest request, std::stop_token stop)
{
    Result<QuenloAnswer> answer = co_await QuenloClient::perform(std::move(request), std::move(stop));
    if (!answer)
        co_return QuenloError::network(answer.error().message);
    co_return interpret(*answer);
}

std::optional<QuenloError> QuenloClient::check(int status, const JSONValue::Object &object,
                                               const QByteArray &raw)
{
    if (isSuccess(status))
        return std::nullopt;
    const QString *errorText = member(object, "error").string();
    if (status == 401) {
        QuenloAccountNeeded::post();
        return QuenloError::invalidToken();
    }
    if (status == 502) {
        const QString *provider = member(object, "provider").string();
        return QuenloError::provider(wholeNumber(member(object, "status")).value_or(502),
                                     provider ? *provider : QStringLiteral("temporary failure"));
    }
    if (errorText && !errorText->isEmpty())
        return QuenloError::http(status, *errorText);
    return QuenloError::http(status, bodyExcerpt(raw));
}

QCoro::Task<QuenloResult<AccountSnapshot>> QuenloClient::me(double timeout) const
{
    QuenloRequest prepared {request(QuenloAPI::endpoint(QStringLiteral("me")), timeout), "GET", {}};
    Result<QuenloAnswer> answer = co_await QuenloClient::perform(std::move(prepared));
    if (!answer)
        co_return answer.error();
    QuenloResult<JSONValue::Object> object = interpret(*answer);
    if (!object) {
        if (const QuenloError *error = object.quenloError())
            co_return *error;
        co_return object.error();
    }
    const Result<AccountSnapshot> snapshot = decodeJson<AccountSnapshot>(JSONValue(*object));
    if (!snapshot)
        co_return snapshot.error();
    co_return *snapshot;
}
