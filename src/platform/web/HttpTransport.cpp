/*
 * Finds the network module on first use and hands out its transport, or a replacement whose
 * requests all fail. The entry function is called once, and the outcome, good or bad, holds until
 * the process ends: a failed load is not tried again.
 */
#include "platform/web/HttpTransport.h"

#include "platform/process/SharedLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QStringList>

namespace {

Q_LOGGING_CATEGORY(lcHttpTransport, "vistrel.network")

QStringList modulePlaces()
{
    const QString installed
        = QCoreApplication::applicationDirPath() + QStringLiteral("/" VISTREL_NETWORK_INSTALLED);
    return {QDir::cleanPath(installed), QStringLiteral(VISTREL_NETWORK_BUILT)};
}

// Stands in for the module when it cannot be loaded: every request fails with the reason.
class UnavailableTransport : public HttpTransport
{
public:
    explicit UnavailableTransport(QString reason)
        : m_reason(std::move(reason))
    {
    }

    QCoro::Task<Result<WebAnswer>> send(WebRequest, QByteArray, QByteArray, std::stop_token) override
    {
        co_return failure();
    }

    QCoro::Task<Result<WebAnswer>> streamedPost(StreamedPost, std::stop_token) override
    {
        co_return failure();
    }

private:
    // Each failed request carries the same reason as the one logged warning.
    Error failure() const { return {QStringLiteral("The network is not available: %1").arg(m_reason)}; }

    QString m_reason;
};

HttpTransport *load()
{
    const Result<void *> entry = SharedLibrary::moduleEntry(modulePlaces(), httpTransportEntry);
    if (entry)
        return reinterpret_cast<HttpTransport *(*)()>(*entry)();
    qCWarning(lcHttpTransport, "No network: %s", qPrintable(entry.error().message));
    return new UnavailableTransport(entry.error().message);
}

} // namespace

HttpTransport &HttpTransport::shared()
{
    // Initialised once even when threads race for the first call. It is a pointer, so no
    // destructor runs at exit while a request might still use the transport.
    static HttpTransport *const transport = load();
    return *transport;
}
