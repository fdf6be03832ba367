/*
 * Keeps the token and identity in memory in step with the files and the service. Each fetch runs
 * from refreshNow() through fetchIdentity() to apply(), which either accepts the identity, rejects
 * the token or records an error. The token is compared again after the wait, because a sign-in or
 * sign-out can happen while the request is under way.
 */
#include "AccountStore.h"

#include "AccountTokenStore.h"
#include "QuenloAccountNeeded.h"
#include "QuenloClient.h"
#include "platform/process/Async.h"

#include <QDesktopServices>
#include <QPointer>

namespace {

bool tokenFromEnvironment()
{
    return !qEnvironmentVariable("QUENLO_TOKEN").isEmpty();
}

} // namespace

AccountStore &AccountStore::shared()
{
    // Never deleted, so its timer and connections are not torn down during static destruction,
    // when the application object may already be gone.
    static AccountStore *store = new AccountStore;
    return *store;
}

AccountStore::AccountStore(Environment environment)
    : m_environment(std::move(environment))
{
    if (!m_environment.clock)
        m_environment.clock = [] { return QDateTime::currentDateTimeUtc(); };
    token.set(AccountTokenStore::load());
    cache.set(AccountCache::load());
    // Queued, so the refresh runs from the store's event loop and not inside the code that reports
    // the 401.
    QObject::connect(&QuenloAccountNeeded::instance(), &QuenloAccountNeeded::notification, this,
                     &AccountStore::refresh, Qt::QueuedConnection);
    m_timer.setInterval(std::chrono::seconds(60));
    QObject::connect(&m_timer, &QTimer::timeout, this, &AccountStore::tick);
    m_timer.start();
    refresh();
}

AccountStore::AccountStore()
    : AccountStore(Environment {})
{
}

AccountStore::~AccountStore() = default;

void AccountStore::refresh()
{
    // The failure is already in lastError.
    Async::detach(
        [](AccountStore *store) -> QCoro::Task<> { static_cast<void>(co_await store->refreshNow()); }(this));
}

QCoro::Task<Result<void>> AccountStore::refreshNow()
{
    // Having nothing to fetch counts as success, not as an error.
    if (!token() || refreshing())
        co_return Result<void> {};
    co_return co_await fetchIdentity(*token());
}

QCoro::Task<Result<void>> AccountStore::fetchIdentity(QString sentToken)
{
    const QPointer<AccountStore> self = this;
    // Set before the wait, so that a second refreshNow() meanwhile returns early.
    refreshing.set(true);
    const QuenloResult<AccountSnapshot> answer = co_await QuenloClient {sentToken}.me();
    if (!self)
        co_return Result<void> {};
    // An answer about a token the store no longer holds is dropped; the new token is checked.
    Result<void> outcome;
    if (token() == sentToken)
        outcome = apply(sentToken, answer);
    refreshing.set(false);
    // The flag must be down by now, or refreshNow() would return without checking the new token.
    if (token() && token() != sentToken)
        refresh();
    co_return outcome;
}

Result<void> AccountStore::apply(const QString &sentToken, const QuenloResult<AccountSnapshot> &answer)
{
    if (answer) {
        acceptIdentity(*answer);
        return {};
    }
    // Only a refused token ends the sign-in. Other failures, such as a lost network, keep the
    // token and the cached identity and just set lastError.
    if (const QuenloError *error = answer.quenloError();
        error && error->kind == QuenloError::Kind::invalidToken)
        return reject(sentToken, *error);
    lastError.set(answer.error().message);
    return answer.error();
}

void AccountStore::acceptIdentity(const AccountSnapshot &snapshot)
{
    const QDateTime now = m_environment.clock();
    AccountCache::save(snapshot, now);
    // Read back so that memory holds the same form a restart would load, with whole seconds; the
    // fresh values stand in when nothing can be read.
    std::optional<AccountCache> saved = AccountCache::load();
    cache.set(saved ? std::move(saved) : AccountCache {snapshot, now});
    lastError.set(std::nullopt);
}

Result<void> AccountStore::reject(const QString &rejected, const QuenloError &error)
{
    if (tokenFromEnvironment()) {
        signOutLocally();
    } else if (std::optional<QString> onDisk = AccountTokenStore::load(); onDisk && *onDisk != rejected) {
        // Another sign-in replaced the file meanwhile: the rejection is of a token gone already.
        token.set(onDisk);
        // Returning here leaves lastError alone; fetchIdentity() then sees a token other than the
        // one it sent and starts a new check.
        return error.error();
    } else {
        disconnect();
    }
    // Set last, because both sign-out paths above clear lastError.
    lastError.set(error.errorDescription());
    return error.error();
}

void AccountStore::refreshIfStale()
{
    if (const std::optional<AccountCache> &current = cache()) {
        const qint64 age = current->checkedAt.secsTo(m_environment.clock());
        // At 599 seconds the identity still counts as fresh, at 600 it is fetched again; a
        // negative age means a check dated in the future.
        if (age >= 0 && age < staleAfterSeconds)
            return;
    }
    refresh();
}

void AccountStore::signOutLocally()
{
    // Makes an exchange still waiting for its answer drop it, so it cannot sign in again after the
    // sign-out.
    ++m_signInGeneration;
    browserFlow.set({});
    token.set(std::nullopt);
    cache.set(std::nullopt);
    lastError.set(std::nullopt);
}

void AccountStore::disconnect()
{
    AccountTokenStore::clear();
    AccountCache::clear();
    signOutLocally();
}

void AccountStore::openInBrowser(const QUrl &url)
{
    if (m_environment.openUrl)
        m_environment.openUrl(url);
    else
        QDesktopServices::openUrl(url);
}
