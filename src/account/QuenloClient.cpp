/*
 * Turns a request into a JSON object or an error. json() builds the request, send() runs it
 * through perform() and passes the answer to interpret(), which parses the body and lets check()
 * judge the status. me() calls perform() and interpret() itself, so that a transport failure keeps
 * its own text. The 401 notification is posted inside check(), so a caller that uses perform()
 * alone does not trigger it.
 */
#include "QuenloClient.h"

#include "QuenloAPI.h"
#include "QuenloAccountNeeded.h"
#include "model/Try.h"
#include "model/json/JsonReader.h"
#include "model/json/JsonWriter.h"
#include "platform/web/HttpTransport.h"

#include <QStringDecoder>

#include <cmath>

namespace {

// The first 200 bytes of a body as text; "no details" when they are not valid UTF-8.
QString bodyExcerpt(const QByteArray &raw)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a lazy object; storing it as a QString does the decoding, and hasError()
    // means something only after that.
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
    // A static null, so that a missing key can be answered with a reference that stays valid.
    static const JSONValue null;
    const auto found = object.constFind(QString::fromLatin1(key));
    return found == object.constEnd() ? null : *found;
}

std::optional<int> wholeNumber(const JSONValue &value)
{
    const double *number = value.number();
    // JSON numbers arrive as doubles: 429.0 passes, 429.5 and 1e12 do not. The bound also keeps
    // the cast to int within range.
    if (!number || !std::isfinite(*number) || std::trunc(*number) != *number || std::abs(*number) > 1e9)
        return std::nullopt;
    return int(*number);
}

} // namespace

// A successful answer whose body is not a JSON object is an error too: it is not what the service
// sends, and an empty object would read as success with nothing in it.
QuenloResult<JSONValue::Object> QuenloClient::interpret(const WebAnswer &answer)
{
    JSONValue::Object object;
    bool isObject = false;
    const std::string_view body(answer.body.constData(), size_t(answer.body.size()));
    if (Result<JSONValue> parsed = JSONValue::parse(body); parsed && parsed->members()) {
        object = *parsed->members();
        isObject = true;
    }
    // The status is judged before the body. A 500 with an HTML page becomes an HTTP error quoting
    // the page; a 200 with the same page passes here and fails at the next test; a 204 without a
    // body gives an empty object.
    if (std::optional<QuenloError> error = QuenloClient::check(answer.status, object, answer.body))
        return *error;
    if (!isObject && !answer.body.isEmpty())
        return QuenloError::http(answer.status, bodyExcerpt(answer.body));
    return object;
}

QCoro::Task<Result<WebAnswer>> QuenloClient::perform(QuenloRequest prepared, std::stop_token stop)
{
    // An invalid base from QuenloAPI ends here, before anything is sent.
    if (!prepared.request.url.isValid())
        co_return Error {QStringLiteral("The service address is not a valid URL.")};
    if (stop.stop_requested())
        co_return Error {QStringLiteral("The request was cancelled.")};
    auto answer = co_await HttpTransport::shared().send(
        std::move(prepared.request), std::move(prepared.method), std::move(prepared.body), std::move(stop));
    co_return answer;
}

WebRequest QuenloClient::request(const QUrl &url, double timeout) const
{
    WebRequest request {url, {}, timeout};
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setRawHeader("X-Quenlo-Client", QuenloAPI::clientHeader().toUtf8());
    return request;
}

// The arguments are taken by value because a coroutine keeps them in its frame, where a reference
// could dangle after a suspension. The token is copied into the request before the first co_await,
// so changing it later does not affect a call in flight.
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
    // Set last: the caller's headers can replace the standard ones, Content-Type included, only
    // once those are in place.
    for (auto header = headers.cbegin(); header != headers.cend(); ++header)
        prepared.request.setRawHeader(header.key(), header.value());
    auto reply = co_await send(std::move(prepared), std::move(stop));
    co_return reply;
}

QCoro::Task<QuenloResult<JSONValue::Object>> QuenloClient::send(QuenloRequest request, std::stop_token stop)
{
    Result<WebAnswer> answer = co_await QuenloClient::perform(std::move(request), std::move(stop));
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
    // Tested before the error text is used: a 401 means a revoked token whatever the body says.
    if (status == 401) {
        QuenloAccountNeeded::post();
        return QuenloError::invalidToken();
    }
    if (status == 502) {
        const QString *provider = member(object, "provider").string();
        // A body with provider "x" and status 429 gives a provider error 429 from "x"; without a
        // usable whole number the status stays 502.
        return QuenloError::provider(wholeNumber(member(object, "status")).value_or(502),
                                     provider ? *provider : QStringLiteral("temporary failure"));
    }
    if (errorText && !errorText->isEmpty())
        return QuenloError::http(status, *errorText);
    // Without an error text of the service's own, the start of the raw body is the best
    // description there is.
    return QuenloError::http(status, bodyExcerpt(raw));
}

QCoro::Task<QuenloResult<AccountSnapshot>> QuenloClient::me(double timeout) const
{
    QuenloRequest prepared {request(QuenloAPI::endpoint(QStringLiteral("me")), timeout), "GET", {}};
    CO_TRY_LET(const WebAnswer answer, co_await QuenloClient::perform(std::move(prepared)));
    QuenloResult<JSONValue::Object> object = interpret(answer);
    // The failure is passed on by kind, because the value types differ. Flattening it to a
    // sentence would keep the account store from recognising a revoked token.
    if (!object) {
        if (const QuenloError *error = object.quenloError())
            co_return *error;
        co_return object.error();
    }
    CO_TRY_LET(const AccountSnapshot snapshot, decodeJson<AccountSnapshot>(JSONValue(*object)));
    co_return snapshot;
}
