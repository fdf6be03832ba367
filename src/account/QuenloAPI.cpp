/*
 * Builds the service's addresses and the header that names this program. A base is resolved
 * through parseBase() on first use and kept in a function-local static; endpoint() then extends it
 * through withPath(), which hands an invalid base on as an invalid URL, so a bad setting shows up
 * when a request is made.
 */
#include "QuenloAPI.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

const QString kDefaultAPI = QStringLiteral("https://api.quenlo.com/");
const QString kDefaultDashboard = QStringLiteral("https://quenlo.com/");

QUrl baseFromEnvironment(const char *name, const QString &fallback)
{
    // A variable that is set but empty still wins over the fallback: it parses to an invalid URL,
    // not to the default.
    if (qEnvironmentVariableIsSet(name))
        return QuenloAPI::parseBase(qEnvironmentVariable(name));
    return QuenloAPI::parseBase(fallback);
}

QString kernelMajorMinor()
{
    static const QRegularExpression leading(QStringLiteral("^(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch match = leading.match(QSysInfo::kernelVersion());
    if (!match.hasMatch())
        return QStringLiteral("0.0");
    // A release of 6.8.0-45-generic gives 6.8.
    return QStringLiteral("%1.%2").arg(match.captured(1).toInt()).arg(match.captured(2).toInt());
}

} // namespace

namespace QuenloAPI {

const QUrl &api()
{
    static const QUrl base = baseFromEnvironment("QUENLO_API", kDefaultAPI);
    return base;
}

const QUrl &dashboard()
{
    static const QUrl base = baseFromEnvironment("QUENLO_DASHBOARD", kDefaultDashboard);
    return base;
}

QString clientHeader()
{
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral("dev");
    return QStringLiteral("vistrel/%1 (Linux %2)").arg(version, kernelMajorMinor());
}

QUrl parseBase(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const bool http = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || url.isRelative() || (http && url.host().isEmpty()))
        return {};
    return url;
}

QUrl withPath(const QUrl &base, const QString &path)
{
    if (!base.isValid())
        return {};
    QString joined = base.path(QUrl::FullyDecoded);
    // A base path of /gateway and the path v1/me give /gateway/v1/me; without the slash they would
    // run together as /gatewayv1/me.
    if (!joined.endsWith(QLatin1Char('/')))
        joined += QLatin1Char('/');
    joined += path;
    QUrl url = base;
    // The path was taken out decoded, so it goes back in as decoded: a percent sign in it is a
    // plain character, not the start of an escape.
    url.setPath(joined, QUrl::DecodedMode);
    return url;
}

QUrl endpoint(const QUrl &base, const QString &path)
{
    return withPath(base, QStringLiteral("v1/") + path);
}

} // namespace QuenloAPI
