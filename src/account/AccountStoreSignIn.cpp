/*
 * Carries a browser sign-in from the button to a stored token. signInInBrowser() keeps the
 * verifier and opens the page, handle() receives the link that comes back, finishSignIn() starts
 * exchangeCode(), and connect() saves the token and fetches the identity. The verifier has to
 * survive between the page and the callback, and the generation counter tells a running exchange
 * whether it is still wanted.
 */
#include "AccountStore.h"

#include "AccountTokenStore.h"
#include "platform/process/Async.h"

#include <QPointer>
#include <QUrlQuery>

void AccountStore::signInInBrowser(Connect::Mode mode)
{
    ++m_signInGeneration;
    // Must come before the new flow is set up, since disconnect() resets browserFlow.
    if (mode == Connect::Mode::switchAccount)
        disconnect();
    const Connect::Session session = Connect::begin(mode);
    if (!session.url.isValid()) {
        browserFlow.set(BrowserFlow::failed(
            explain(Error {QStringLiteral("The sign-in page's address is not a valid URL.")})));
        return;
    }
    m_verifier = session.verifier;
    browserURL.set(session.url);
    browserFlow.set({BrowserFlow::State::inBrowser, {}});
    openInBrowser(session.url);
}

void AccountStore::reopenBrowser()
{
    if (browserURL())
        openInBrowser(*browserURL());
}

bool AccountStore::handle(const QString &link)
{
    // QUrl lower-cases schemes, so the scheme is compared as written.
    if (!link.startsWith(QStringLiteral("vistrel:")))
        return false;
    const QUrl url(link);
    const QString host = url.host();
    if (host == QStringLiteral("connect")) {
        emit raiseRequested();
        const QString code = QUrlQuery(url).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
        if (!code.isEmpty())
            finishSignIn(code);
        return true;
    }
    if (host == QStringLiteral("connected")) {
        emit raiseRequested();
        // This link carries no code. It ends a flow that waits for the browser, but leaves a
        // running exchange to report its own result.
        if (browserFlow().state == BrowserFlow::State::inBrowser)
            browserFlow.set({});
        refresh();
        return true;
    }
    return false;
}

void AccountStore::finishSignIn(const QString &code)
{
    // A link opened twice brings the same code again; exchanging it anew would fail as used.
    if (code == m_exchangedCode)
        return;
    if (!m_verifier) {
        browserFlow.set(BrowserFlow::failed(
            QStringLiteral("That sign-in didn't start from this app. Click the button again.")));
        return;
    }
    // Recorded before the exchange starts, so a repeat is ignored while the answer is still
    // pending.
    m_exchangedCode = code;
    browserFlow.set({BrowserFlow::State::finishing, {}});
    // With the counter at 4 the task gets 5; a sign-out then makes it 6, and the answer for 5 is
    // dropped.
    Async::detach(exchangeCode(code, *m_verifier, ++m_signInGeneration));
}

QCoro::Task<> AccountStore::exchangeCode(QString code, QString verifier, quint64 generation)
{
    const QPointer<AccountStore> self = this;
    const QuenloResult<QString> answer
        = co_await Connect::exchange(code, verifier, m_environment.exchangeTimeout);
    // The pointer is tested first because the counter is a member of the store.
    if (!self || generation != m_signInGeneration)
        co_return;
    if (!answer) {
        const QuenloError *error = answer.quenloError();
        browserFlow.set(BrowserFlow::failed(error ? explain(*error) : explain(answer.error())));
        co_return;
    }
    // Used up only on success; after a failure it stays for another code.
    m_verifier.reset();
    connect(*answer);
    browserFlow.set({});
}

void AccountStore::connect(const QString &newToken)
{
    const QString trimmed = newToken.trimmed();
    if (trimmed.isEmpty())
        return;
    // Saved before memory changes, so a failed write leaves the current token in use.
    if (Result<void> saved = AccountTokenStore::save(trimmed); !saved) {
        lastError.set(QStringLiteral("Couldn't save the credential: ") + saved.error().message);
        return;
    }
    token.set(trimmed);
    lastError.set(std::nullopt);
    // If a fetch is already running this does nothing, but that fetch notices the changed token
    // when it ends and starts again.
    refresh();
}

QString AccountStore::explain(const Error &error)
{
    return QStringLiteral("Something went wrong: ") + error.message;
}
