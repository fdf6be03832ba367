/*
 * Builds the sign-in page's address and trades the returned code for a token. begin() makes a
 * secret verifier and puts only its hash into the page's query; exchange() later sends the
 * verifier itself with the code, which lets the service match the two. The caller must therefore
 * keep the Session's verifier until the code arrives.
 */
#include "Connect.h"

#include "QuenloAPI.h"
#include "QuenloClient.h"
#include "model/json/JSONValue.h"
#include "model/json/JsonWriter.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSysInfo>

#include <array>

namespace Connect {

namespace {

// Query items joined by hand: QUrlQuery leaves "%" sequences as they are, so a name holding
// "%41" would reach the dashboard as "A", and a nested query needs encoding twice.
QString encodedQuery(const QList<std::pair<QString, QString>> &items)
{
    QStringList parts;
    // Names and values are encoded before joining, so a device called "Lab & 1" becomes
    // "Lab%20%26%201" and its "&" cannot start a new item.
    for (const auto &[name, value] : items)
        parts.append(
            QString::fromLatin1(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value)));
    return parts.join(QLatin1Char('&'));
}

QUrl page(const QString &path, const QString &query)
{
    QUrl url = QuenloAPI::withPath(QuenloAPI::dashboard(), path);
    // The query is already encoded, and strict mode keeps QUrl from correcting it. An invalid
    // address is returned as it is, for the caller to detect.
    if (url.isValid())
        url.setQuery(query, QUrl::StrictMode);
    return url;
}

// Chosen by status alone. A 200 answer without a usable token also ends up here and gets the
// default sentence.
QString refusal(int status)
{
    switch (status) {
    case 429:
        return QStringLiteral("Too many attempts. Try again in a few minutes.");
    case 404:
        return QStringLiteral("That sign-in link expired or was already used. Try again.");
    default:
        return QStringLiteral("Couldn't finish the sign-in.");
    }
}

std::optional<QString> tokenOf(const WebAnswer &answer)
{
    if (answer.status != 200)
        return std::nullopt;
    const std::string_view body(answer.body.constData(), size_t(answer.body.size()));
    Result<JSONValue> parsed = JSONValue::parse(body);
    // Valid JSON that is not an object, such as a list, counts as no token.
    if (!parsed || !parsed->members())
        return std::nullopt;
    const QString *token = (*parsed)[QStringLiteral("token")].string();
    if (!token || token->isEmpty())
        return std::nullopt;
    return *token;
}

} // namespace

QString base64url(const QByteArray &bytes)
{
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString challenge(const QString &verifier)
{
    // The hash covers the verifier's text, not the random bytes behind it, because the text is
    // what the service receives and hashes.
    return base64url(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256));
}

QString deviceName()
{
    const QString host = QSysInfo::machineHostName();
    return host.isEmpty() ? QStringLiteral("This computer") : host;
}

Session begin(Mode mode, const QString &device)
{
    std::array<quint32, 8> random {};
    // Eight 32-bit numbers from the system's secure generator make 32 bytes, which base64url turns
    // into 43 characters, the shortest verifier RFC 7636 allows.
    QRandomGenerator::system()->fillRange(random.data(), random.size());
    const QString verifier = base64url(QByteArray(reinterpret_cast<const char *>(random.data()), 32));
    QList<std::pair<QString, QString>> items {{QStringLiteral("app"), QStringLiteral("vist")},
                                              {QStringLiteral("challenge"), challenge(verifier)},
                                              {QStringLiteral("device"), device}};
    // Switching accounts needs this item too, because its page leads on to a sign-in.
    if (mode != Mode::start)
        items.append({QStringLiteral("mode"), QStringLiteral("signin")});
    const QString query = encodedQuery(items);
    // The connect page becomes the value of "next", so its query is encoded a second time: the
    // device "My PC" is "My%20PC" in the inner query and "My%2520PC" in the outer one. Decoding
    // "next" once gives back the intact inner query.
    if (mode == Mode::switchAccount)
        return {verifier,
                page(QStringLiteral("auth/signout"),
                     encodedQuery({{QStringLiteral("next"), QStringLiteral("/connect?") + query}}))};
    return {verifier, page(QStringLiteral("connect"), query)};
}

QCoro::Task<QuenloResult<QString>> exchange(QString code, QString verifier, double timeout)
{
    WebRequest request {QuenloAPI::endpoint(QStringLiteral("auth/exchange")), {}, timeout};
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("X-Quenlo-Client", QuenloAPI::clientHeader().toUtf8());
    const std::optional<std::string> body = writeJson(
        JSONValue::object({{QStringLiteral("code"), code}, {QStringLiteral("verifier"), verifier}}));
    if (!body)
        co_return Error {QStringLiteral("The request could not be written as JSON.")};
    QuenloRequest prepared {request, "POST", QByteArray::fromStdString(*body)};
    Result<WebAnswer> answer = co_await QuenloClient::perform(std::move(prepared));
    // No answer at all is a network error; an answer with any status goes on to the token check.
    if (!answer)
        co_return QuenloError::network(answer.error().message);
    if (std::optional<QString> token = tokenOf(*answer))
        co_return *token;
    co_return QuenloError::http(answer->status, refusal(answer->status));
}

} // namespace Connect
