#pragma once

// The account of this computer as the program holds it in memory: the bearer token, the cached
// identity, the last account error and the state of a browser sign-in. The account views observe
// its fields; the shell hands it "vistrel:" links and the application's activations.
//
// Refresh: GET v1/me runs at creation, on refresh() (a sign-in, a 401 anywhere, the views), and on
// an activation or a minute's tick once the identity is ten minutes old (or dated in the future).
// `refreshing` keeps fetches from overlapping. An answer applies only to the token it was sent
// with: when the token changed meanwhile it is dropped and the new one is checked. A 401 signs out,
// but the token file is removed only while it still holds the rejected token (the sibling
// application shares it), and never for a token from the environment.
//
// Sign-in: signInInBrowser() opens a PKCE page; handle() takes the callback link, whose code is
// exchanged for a token. One sign-in task runs at a time; a newer sign-in, a callback with another
// code and a sign-out supersede it, and a superseded task changes nothing. A callback repeating
// the code being (or just) exchanged is ignored, so a double-opened link cannot spoil its sign-in.
//
// Threads: main thread only. Pending requests hold the store weakly: destroying it mid-request is
// safe, and the answer is dropped.

#include "AccountCache.h"
#include "Connect.h"
#include "model/Result.h"
#include "platform/Observed.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <optional>

class AccountStore : public QObject
{
    Q_OBJECT

public:
    struct BrowserFlow
    {
        enum class State { idle, inBrowser, finishing, failed };
        State state = State::idle;
        QString message; // the sentence of `failed`

        static BrowserFlow failed(QString message) { return {State::failed, std::move(message)}; }
        bool operator==(const BrowserFlow &) const = default;
    };

    // What the store reaches outside itself; tests replace them. An empty clock is the system's.
    struct Environment
    {
        std::function<QDateTime()> clock;
        std::function<void(const QUrl &)> openUrl; // the default browser when empty
        double exchangeTimeout = 30;
    };

    static constexpr qint64 staleAfterSeconds = 600;

    // The one store of the program, made on first use.
    static AccountStore &shared();

    AccountStore();
    explicit AccountStore(Environment environment);
    ~AccountStore() override;

    Observed<std::optional<QString>> token;
    Observed<std::optional<AccountCache>> cache;
    Observed<std::optional<QString>> lastError;
    Observed<bool> refreshing;
    Observed<BrowserFlow> browserFlow;
    Observed<std::optional<QUrl>> browserURL;
    const std::optional<QString> &verifier() const { return m_verifier; }

    // Starts refreshNow() and returns at once; its failure shows in lastError.
    void refresh();
    // GET v1/me when signed in and no fetch runs; updates cache or lastError.
    QCoro::Task<Result<void>> refreshNow();
    // refresh() unless the identity is younger than ten minutes.
    void refreshIfStale();
    // What the repeating timer does each minute.
    void tick() { refreshIfStale(); }
    // Signs this computer out: files, token, cache, error and sign-in state.
    void disconnect();

    void signInInBrowser(Connect::Mode mode);
    void reopenBrowser();
    // True when the link, as its raw text, is one of the "vistrel:" scheme the store took.
    bool handle(const QString &link);
    // Stores a token from outside and signs in with it.
    void connect(const QString &token);
    static QString explain(const QuenloError &error) { return error.errorDescription(); }
    static QString explain(const Error &error);
    // Opens a page in the default browser, or through the environment's opener when it has one.
    void openInBrowser(const QUrl &url);

signals:
    // A callback asks for the application to come to the front.
    void raiseRequested();

private:
    void finishSignIn(const QString &code);
    void signOutLocally();
    QCoro::Task<> exchangeCode(QString code, QString verifier, quint64 generation);
    QCoro::Task<Result<void>> fetchIdentity(QString sentToken);
    Result<void> apply(const QString &sentToken, const QuenloResult<AccountSnapshot> &answer);
    void acceptIdentity(const AccountSnapshot &snapshot);
    // A 401 for `rejected`: signs out, removing the token file only while it still holds it.
    Result<void> reject(const QString &rejected, const QuenloError &error);

    Environment m_environment;
    std::optional<QString> m_verifier;
    quint64 m_signInGeneration = 0; // bumping it supersedes the running sign-in task
    QString m_exchangedCode; // the code of the running or last exchange
    QTimer m_timer;
};
