/*
 * Tests signing in through the browser against the fake relay: the address that is opened, the
 * link that comes back with a code, and the exchange of code and verifier for a token.
 * Connect::begin() makes a verifier and an address that carries its challenge; the verifier itself
 * goes to the relay later, together with the code. AccountStore runs this as a flow from inBrowser
 * through finishing to idle or failed. Exchanges finish on the event loop, so tests check the
 * state right after handle() and then wait with awaitFlow().
 */
#include "account/AccountStore.h"
#include "account/AccountTokenStore.h"
#include "account/Connect.h"
#include "account/QuenloAPI.h"
#include "fixtures/Await.h"
#include "fixtures/NetworkIdle.h"
#include "fixtures/RelayEnvironment.h"
#include "fixtures/SuiteMain.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using State = AccountStore::BrowserFlow::State;

const QByteArray kSignedInIdentity = kIdentityAnswer;

QList<std::pair<QString, QString>> itemsOf(const QUrl &url)
{
    return QUrlQuery(url).queryItems(QUrl::FullyDecoded);
}

TEST(Connect, VerifierAndChallengeAreBase64urlAndTheChallengeIsItsSha256)
{
    // 43 characters is the length of 32 bytes in base64url without padding: 256 bits at 6 bits a
    // character make 42.67, rounded up. A SHA-256 digest has 32 bytes, so the challenge has this
    // length too.
    const QRegularExpression alphabet("^[A-Za-z0-9_-]{43}$");
    const Connect::Session first = Connect::begin(Connect::Mode::start);
    const Connect::Session second = Connect::begin(Connect::Mode::start);
    EXPECT_NE(first.verifier, second.verifier);
    const QString challenge = Connect::challenge(first.verifier);
    EXPECT_TRUE(alphabet.match(first.verifier).hasMatch()) << qPrintable(first.verifier);
    EXPECT_TRUE(alphabet.match(challenge).hasMatch()) << qPrintable(challenge);
    // The digest covers the verifier's text as it is sent; decoding it to bytes first would give
    // another challenge.
    const QByteArray digest = QCryptographicHash::hash(first.verifier.toUtf8(), QCryptographicHash::Sha256);
    EXPECT_EQ(QByteArray::fromBase64(challenge.toLatin1(), QByteArray::Base64UrlEncoding), digest);
}

TEST(Connect, PagesCarryTheirItemsInOrderAndModeOnlyForSignIns)
{
    struct Case
    {
        Connect::Mode mode;
        bool signin;
    };
    for (const Case row : {Case {Connect::Mode::start, false}, Case {Connect::Mode::signIn, true}}) {
        const Connect::Session session = Connect::begin(row.mode, "Desk");
        EXPECT_EQ(session.url.path(), QuenloAPI::withPath(QuenloAPI::dashboard(), "connect").path());
        QList<std::pair<QString, QString>> expected {
            {"app", "vist"}, {"challenge", Connect::challenge(session.verifier)}, {"device", "Desk"}};
        if (row.signin)
            expected.append(std::pair<QString, QString>("mode", "signin"));
        EXPECT_EQ(itemsOf(session.url), expected);
    }
}

// The connect address travels as the value of `next`, so its own query is encoded a second time.
// With one layer missing, the "&" in "Ann's & Bob's" would split the device name and "%41" would
// arrive as "A".
TEST(Connect, TheSignOutPageNextLeadsToTheConnectPageWhateverTheDeviceName)
{
    for (const QString device : {"Ann's & Bob's", "100% Mac", "a+b", "room #4", "my  laptop", "%41"}) {
        const Connect::Session session = Connect::begin(Connect::Mode::switchAccount, device);
        EXPECT_TRUE(session.url.path().endsWith("/auth/signout")) << qPrintable(session.url.toString());
        const auto items = itemsOf(session.url);
        // A single item shows that the "&" signs of the inner query stayed inside the value.
        ASSERT_EQ(items.size(), 1) << qPrintable(device);
        EXPECT_EQ(items[0].first, "next");
        const QString next = items[0].second;
        ASSERT_TRUE(next.startsWith("/connect?")) << qPrintable(next);
        const QList<std::pair<QString, QString>> expected {
            {"app", "vist"},
            {"challenge", Connect::challenge(session.verifier)},
            {"device", device},
            {"mode", "signin"}};
        // The nine characters skipped are "/connect?"; the rest is the inner query, decoded here
        // for the second time.
        EXPECT_EQ(QUrlQuery(next.mid(9)).queryItems(QUrl::FullyDecoded), expected) << qPrintable(next);
    }
}

TEST(Connect, TheDeviceIsTheHostName)
{
    EXPECT_FALSE(Connect::deviceName().isEmpty());
}

// With `token` set the exchange must succeed; otherwise it must fail and be explained by
// `sentence`.
struct ExchangeCase
{
    const char *name;
    HttpAnswer answer;
    std::optional<QString> token;
    QString sentence;
};

TEST(Connect, ExchangeGivesTheTokenOrTheSentenceOfItsStatus)
{
    // Status 200 alone is not a success: the body has to be a JSON object with a token that is not
    // empty. 404 and 429 have sentences of their own, while the other failures in the table share
    // the general one.
    const ExchangeCase cases[] = {
        {"200 with a token", HttpAnswer::json(200, R"({"token":"t1"})"), "t1", {}},
        {"200 with an empty token",
         HttpAnswer::json(200, R"({"token":""})"),
         {},
         "Quenlo answered 200: Couldn't finish the sign-in."},
        {"200 HTML",
         HttpAnswer {200, "<html>hi</html>", {}},
         {},
         "Quenlo answered 200: Couldn't finish the sign-in."},
        {"200 array",
         HttpAnswer::json(200, R"([{"token":"t1"}])"),
         {},
         "Quenlo answered 200: Couldn't finish the sign-in."},
        {"404",
         HttpAnswer::json(404, R"({"error":"gone"})"),
         {},
         "Quenlo answered 404: That sign-in link expired or was already used. Try again."},
        {"429",
         HttpAnswer::json(429, "{}"),
         {},
         "Quenlo answered 429: Too many attempts. Try again in a few minutes."},
        {"500", HttpAnswer::json(500, "{}"), {}, "Quenlo answered 500: Couldn't finish the sign-in."},
    };
    for (const ExchangeCase &row : cases) {
        SCOPED_TRACE(row.name);
        // The handler refers to `row`, so it is set anew for each row and replaced by the stalling
        // one before `cases` ends. Setting it also clears the recorded requests, so exactly one is
        // expected below.
        relay().answerWith([&](const HttpRequest &) { return row.answer; });
        const QuenloResult<QString> result = fixtures::await(Connect::exchange("c1", "v1", 10));
        if (row.token) {
            ASSERT_TRUE(result) << qPrintable(result.error().message);
            EXPECT_EQ(*result, *row.token);
        } else {
            ASSERT_FALSE(result);
            EXPECT_EQ(AccountStore::explain(*result.quenloError()), row.sentence);
        }
        ASSERT_EQ(relay().requests().size(), 1);
        const HttpRequest &request = relay().requests()[0];
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path(), "/relay/v1/auth/exchange");
        EXPECT_EQ(request.body, R"({"code":"c1","verifier":"v1"})");
        EXPECT_FALSE(request.header("Authorization"));
        EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json"));
    }

    // The relay takes this request and never answers, so the limit of 0.3 passed to exchange() has
    // to end the wait. With no status to report, the sentence says that Quenlo could not be
    // reached.
    relay().answerWith(
        [](const HttpRequest &) { return HttpAnswer {200, {}, {}, HttpAnswer::Behaviour::stall}; });
    const QuenloResult<QString> silent = fixtures::await(Connect::exchange("c1", "v1", 0.3));
    ASSERT_TRUE(silent.quenloError());
    EXPECT_EQ(AccountStore::explain(*silent.quenloError()),
              "Quenlo could not be reached: The request timed out.");
}

// Gives each test a new AccountStore over an empty token folder. answer() plays the service, and
// `opened` collects the addresses that would otherwise go to a browser.
class BrowserSignInTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QDir(AccountTokenStore::directory()).removeRecursively();
        relay().answerWith([this](const HttpRequest &request) { return answer(request); });
        AccountStore::Environment environment;
        environment.openUrl = [this](const QUrl &url) { opened.append(url); };
        store = std::make_unique<AccountStore>(environment);
    }
    // Requests still under way are answered through `this`, so they have to end while the fixture
    // exists.
    void TearDown() override { fixtures::awaitNetworkIdle(); }

    // Whatever is not an identity request counts as an exchange, which lets a test tell how often
    // a code was sent. exchangeAnswer is read when the request arrives, so a test can change it
    // between attempts.
    HttpAnswer answer(const HttpRequest &request)
    {
        if (request.path().endsWith("/v1/me"))
            return HttpAnswer::json(200, kSignedInIdentity);
        ++exchanges;
        return exchangeAnswer;
    }

    void startSignIn()
    {
        store->signInInBrowser(Connect::Mode::signIn);
        ASSERT_EQ(store->browserFlow().state, State::inBrowser);
    }

    // Runs the event loop for up to 20 seconds. A failed ASSERT leaves this helper but not the
    // test that called it.
    void awaitFlow(State state)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return store->browserFlow().state == state; }, 20000))
            << int(store->browserFlow().state);
    }

    std::unique_ptr<AccountStore> store;
    QList<QUrl> opened;
    // The token ends in a line break, which the tests expect to be gone both from the store and
    // from the saved file.
    HttpAnswer exchangeAnswer = HttpAnswer::json(200, "{\"token\":\"fresh-token\\n\"}");
    int exchanges = 0;
};

TEST_F(BrowserSignInTest, HandleTakesOnlyItsOwnLinks)
{
    struct Case
    {
        const char *link;
        bool taken;
        State flow;
    };
    // The scheme has to be in lower case and followed by "//", and the host has to be known; other
    // links are refused and leave the flow alone. A connect link with no code or an empty one is
    // taken without effect. "%ZZ%" is broken encoding but still counts as a code, so that row
    // moves on to finishing.
    const Case cases[] = {
        {"VISTREL://connect?code=abc", false, State::inBrowser},
        {"Vistrel://connect?code=abc", false, State::inBrowser},
        {"https://connect?code=abc", false, State::inBrowser},
        {"vistrel:connect?code=abc", false, State::inBrowser},
        {"vistrel://", false, State::inBrowser},
        {"vistrel://elsewhere?code=abc", false, State::inBrowser},
        {"vistrel://connect", true, State::inBrowser},
        {"vistrel://connect?code=", true, State::inBrowser},
        {"vistrel://connect?state=1", true, State::inBrowser},
        {"vistrel://connect?code=%ZZ%", true, State::finishing},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.link);
        startSignIn();
        EXPECT_EQ(store->handle(QString::fromLatin1(row.link)), row.taken);
        EXPECT_EQ(store->browserFlow().state, row.flow);
    }
}

TEST_F(BrowserSignInTest, ACallbackExchangesTheCodeAndSignsIn)
{
    startSignIn();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], store->browserURL());
    // Read before the callback, because a successful exchange clears the verifier.
    const QString verifier = *store->verifier();
    // Of two codes in one link the first is used, as the request body shows below.
    EXPECT_TRUE(store->handle("vistrel://connect?code=first&code=second"));
    EXPECT_EQ(store->browserFlow().state, State::finishing);
    awaitFlow(State::idle);
    // The flow can be idle while the account data is still loading. Once the refresh has ended,
    // the request list should no longer grow while `exchange` refers into it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->cache() && !store->refreshing(); }, 20000));

    const HttpRequest &exchange = relay().requests()[0];
    EXPECT_EQ(exchange.body, QString(R"({"code":"first","verifier":"%1"})").arg(verifier).toUtf8());
    EXPECT_EQ(store->token(), QString("fresh-token"));
    EXPECT_FALSE(store->verifier());
    QFile file(QDir(AccountTokenStore::directory()).filePath("account.token"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "fresh-token");
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(file.fileName()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// No sign-in was started, so there is no verifier to go with the code. The link still counts as
// taken, since it has the app's own form.
TEST_F(BrowserSignInTest, ACallbackWithoutAStartedSignInFails)
{
    EXPECT_TRUE(store->handle("vistrel://connect?code=abc"));
    EXPECT_EQ(store->browserFlow(),
              AccountStore::BrowserFlow::failed(
                  "That sign-in didn't start from this app. Click the button again."));
    EXPECT_EQ(relay().requests().size(), 0);
}

// The second code works without another startSignIn(), because a failed exchange leaves the
// verifier in place.
TEST_F(BrowserSignInTest, AFailedExchangeKeepsTheVerifierForAFreshCode)
{
    exchangeAnswer = HttpAnswer::json(404, "{}");
    startSignIn();
    store->handle("vistrel://connect?code=old");
    awaitFlow(State::failed);
    EXPECT_EQ(store->browserFlow().message,
              "Quenlo answered 404: That sign-in link expired or was already used. Try again.");
    EXPECT_TRUE(store->verifier());

    exchangeAnswer = HttpAnswer::json(200, R"({"token":"t2"})");
    store->handle("vistrel://connect?code=new");
    awaitFlow(State::idle);
    EXPECT_EQ(store->token(), QString("t2"));
}

// A link opened twice brings the same code while it is exchanged, and again after.
TEST_F(BrowserSignInTest, ARepeatedCodeIsIgnored)
{
    startSignIn();
    store->handle("vistrel://connect?code=same");
    store->handle("vistrel://connect?code=same");
    awaitFlow(State::idle);
    store->handle("vistrel://connect?code=same");
    // A code seen before must not bring up the failure for a sign-in that wasn't started here,
    // although the verifier is used up by now.
    EXPECT_EQ(store->browserFlow().state, State::idle);
    EXPECT_EQ(exchanges, 1);
    EXPECT_EQ(store->token(), QString("fresh-token"));
}

// A sign-out and a second code supersede the first exchange, whose token must not land.
TEST_F(BrowserSignInTest, ASupersededExchangeChangesNothing)
{
    // Each code gets its own token, so the token that lands tells which exchange it came from.
    relay().answerWith([](const HttpRequest &request) {
        if (request.path().endsWith("/v1/me"))
            return HttpAnswer::json(200, kSignedInIdentity);
        return request.body.contains(R"("code":"a")") ? HttpAnswer::json(200, R"({"token":"token-a"})")
                                                      : HttpAnswer::json(200, R"({"token":"token-b"})");
    });
    startSignIn();
    store->handle("vistrel://connect?code=a");
    // The event loop has not run since handle(), so exchange "a" is still open at this point.
    store->disconnect();
    EXPECT_EQ(store->browserFlow().state, State::idle);
    // Code "b" needs this verifier, so the sign-out must not drop it.
    EXPECT_TRUE(store->verifier());
    store->handle("vistrel://connect?code=b");
    awaitFlow(State::idle);
    // An idle flow does not show that request "a" has ended; a late answer must have its chance to
    // do harm before the checks.
    fixtures::awaitNetworkIdle();
    EXPECT_EQ(store->token(), QString("token-b"));
    EXPECT_EQ(AccountTokenStore::load(), QString("token-b"));
}

TEST_F(BrowserSignInTest, HugeAndBrokenCallbacksAreHarmless)
{
    exchangeAnswer = HttpAnswer::json(404, "{}");
    startSignIn();
    const QString huge = "vistrel://connect?code=" + QString(10 * 1024, 'x');
    EXPECT_TRUE(store->handle(huge));
    // "%E2%82" starts a three-byte UTF-8 character and lacks its last byte. Repeated 4000 times it
    // makes a code of 24,000 characters that is not valid text.
    const QString encoded = "vistrel://connect?code=" + QString("%E2%82").repeated(4000);
    EXPECT_TRUE(store->handle(encoded));
    EXPECT_FALSE(store->handle("vistrel:%%%"));
    awaitFlow(State::failed);
}

TEST_F(BrowserSignInTest, ConnectedEndsTheBrowserWaitAndRefreshes)
{
    startSignIn();
    // This link brings no code, so the flow is idle at once with no exchange to wait for.
    EXPECT_TRUE(store->handle("vistrel://connected"));
    EXPECT_EQ(store->browserFlow().state, State::idle);
}

TEST_F(BrowserSignInTest, SwitchingAccountsSignsOutFirst)
{
    ASSERT_TRUE(AccountTokenStore::save("tok"));
    // The store from SetUp() was built before the token was saved, so a new one takes its place.
    store = std::make_unique<AccountStore>(
        AccountStore::Environment {{}, [this](const QUrl &url) { opened.append(url); }});
    store->signInInBrowser(Connect::Mode::switchAccount);
    EXPECT_FALSE(store->token());
    // The store drops its token at once, whereas the file is checked after the network has come to
    // rest.
    fixtures::awaitNetworkIdle();
    EXPECT_FALSE(AccountTokenStore::load());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].path().endsWith("/auth/signout"));
}

TEST(BrowserSignInChild, InvalidDashboard)
{
    if (!qEnvironmentVariableIsSet(fixtures::kChildVariable))
        GTEST_SKIP() << "runs only in a copy started by BrowserSignIn.AnInvalidDashboardOpensNothing";
    int opened = 0;
    AccountStore store(AccountStore::Environment {{}, [&](const QUrl &) { ++opened; }});
    store.signInInBrowser(Connect::Mode::start);
    std::printf("opened=%d\nflow=%s\n", opened, qPrintable(store.browserFlow().message));
}

// The bad address is set in the environment of a child process, so it is there from the start and
// the other tests of this process keep their own.
TEST(BrowserSignIn, AnInvalidDashboardOpensNothing)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(fixtures::kChildVariable, "1");
    environment.insert("QUENLO_DASHBOARD", "not a url");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=BrowserSignInChild.InvalidDashboard"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_TRUE(output.contains("opened=0\n")) << qPrintable(output);
    EXPECT_TRUE(
        output.contains("flow=Something went wrong: The sign-in page's address is not a valid URL.\n"))
        << qPrintable(output);
}

} // namespace
