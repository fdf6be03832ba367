/*
 * Drives AccountStore with a clock the test moves, a scripted relay and real token files. A
 * typical test writes a token to disk, builds a store, waits for its first identity check, changes
 * the clock or the relay's answer, triggers another check and waits again. The number of requests
 * the relay saw shows how often the store asked. Several tests replace the token while a request
 * is running, to fix which answer may change the sign-in.
 */
#include "account/AccountStore.h"
#include "account/AccountTokenStore.h"
#include "account/QuenloAccountNeeded.h"
#include "fixtures/Files.h"
#include "fixtures/NetworkIdle.h"
#include "fixtures/ObservedWait.h"
#include "fixtures/RelayEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QByteArray identity = kIdentityAnswer;

class AccountStoreTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QDir(AccountTokenStore::directory()).removeRecursively();
        qunsetenv("QUENLO_TOKEN");
        answerMe([](const QString &) { return HttpAnswer::json(200, identity); });
    }
    void TearDown() override
    {
        // Cleared here as well, so a test that stops early at a failed assertion does not leave
        // its token to later ones.
        qunsetenv("QUENLO_TOKEN");
        fixtures::awaitNetworkIdle();
    }

    // Answers GET v1/me by the bearer token it carries.
    static void answerMe(std::function<HttpAnswer(const QString &token)> byToken)
    {
        relay().answerWith([byToken](const HttpRequest &request) {
            // Seven characters are cut for "Bearer "; a request without the header yields an empty
            // token.
            return byToken(QString::fromUtf8(request.header("Authorization").value_or("").mid(7)));
        });
    }

    // The clock reads the offset at each call, so advanceMinutes also acts on a store already
    // built. Both callbacks hold the fixture's pointer, so the store must not outlive the fixture.
    std::unique_ptr<AccountStore> makeStore()
    {
        AccountStore::Environment environment;
        environment.clock = [this] { return m_start.addSecs(m_offset); };
        environment.openUrl = [this](const QUrl &url) { opened.append(url); };
        auto store = std::make_unique<AccountStore>(environment);
        settle(*store);
        return store;
    }

    static void settle(AccountStore &store)
    {
        // A failed assertion ends only this helper; the calling test carries on.
        ASSERT_TRUE(fixtures::waitOn(store.refreshing, [&] { return !store.refreshing(); }, 20000));
    }

    // Tests compare absolute counts, so the relay's record must be empty when a test starts.
    static qsizetype fetches() { return relay().requests().size(); }
    static QString file(const char *name) { return QDir(AccountTokenStore::directory()).filePath(name); }
    static void signInOnDisk(const char *token)
    {
        ASSERT_TRUE(AccountTokenStore::save(QString::fromLatin1(token)));
    }

    // Widened before multiplying; a negative count moves the clock back.
    void advanceMinutes(int minutes) { m_offset += qint64(minutes) * 60; }

    QList<QUrl> opened;

private:
    QDateTime m_start = QDateTime::currentDateTimeUtc();
    qint64 m_offset = 0;
};

TEST_F(AccountStoreTest, RefreshesOnlyWhenTheIdentityIsTenMinutesOld)
{
    signInOnDisk("tok");
    auto store = makeStore();
    ASSERT_EQ(fetches(), 1);
    ASSERT_TRUE(store->cache());
    EXPECT_EQ(store->cache()->snapshot.user.name, "Ann");

    advanceMinutes(5);
    store->refreshIfStale();
    EXPECT_EQ(fetches(), 1);
    // 5 + 6 = 11 minutes, now past the limit of ten.
    advanceMinutes(6);
    store->refreshIfStale();
    settle(*store);
    EXPECT_EQ(fetches(), 2);

    store->refresh();
    // The second call finds the first still running and adds no request, so the count rises by
    // one.
    store->refresh();
    settle(*store);
    EXPECT_EQ(fetches(), 3);
}

TEST_F(AccountStoreTest, OverADayTheTimerFetchesEveryTenMinutes)
{
    signInOnDisk("tok");
    auto store = makeStore();
    for (int minute = 0; minute < 24 * 60; ++minute) {
        advanceMinutes(1);
        store->tick();
        // Settling in each pass lets an answer arrive before the clock moves on, so the next ten
        // minutes count from the right minute.
        settle(*store);
    }
    // One request at start, then one at minutes 10, 20 and so on to 1440: 1 + 144 = 145.
    EXPECT_EQ(fetches(), 1 + 24 * 6);
}

TEST_F(AccountStoreTest, SignedOutStoresNeverFetch)
{
    auto store = makeStore();
    for (int minute = 0; minute < 30; ++minute) {
        advanceMinutes(1);
        store->tick();
    }
    // Even an explicit refresh sends nothing without a token.
    store->refresh();
    EXPECT_EQ(fetches(), 0);
}

TEST_F(AccountStoreTest, ACacheDatedInTheFutureIsStale)
{
    signInOnDisk("tok");
    auto store = makeStore();
    // The identity is now dated an hour ahead. Its age of -60 minutes is below ten, so a plain age
    // test would leave it unchecked until the clock caught up.
    advanceMinutes(-60);
    store->refreshIfStale();
    settle(*store);
    EXPECT_EQ(fetches(), 2);
}

TEST_F(AccountStoreTest, ARejectedTokenSignsOutAndRemovesTheFiles)
{
    signInOnDisk("tok");
    auto store = makeStore();
    // Makes sure the cache file was there, so that its absence at the end shows a removal.
    ASSERT_TRUE(QFile::exists(file("account-vist.json")));
    answerMe([](const QString &) { return HttpAnswer::json(401, "{}"); });
    store->refresh();
    settle(*store);
    EXPECT_FALSE(store->token());
    EXPECT_FALSE(store->cache());
    EXPECT_EQ(store->browserFlow().state, AccountStore::BrowserFlow::State::idle);
    EXPECT_EQ(store->lastError(),
              QString("This computer's connection to your Quenlo account was revoked. "
                      "Connect again in Settings › Account."));
    EXPECT_FALSE(QFile::exists(file("account.token")));
    EXPECT_FALSE(QFile::exists(file("account-vist.json")));
}

TEST_F(AccountStoreTest, ANetworkFailureKeepsTheIdentityAndShowsThePlatformText)
{
    signInOnDisk("tok");
    auto store = makeStore();
    const std::optional<AccountCache> before = store->cache();
    // The status is 200 but the connection closes inside the body, so this is a failed transfer
    // and not a rejected token.
    answerMe([](const QString &) { return HttpAnswer {200, {}, {}, HttpAnswer::Behaviour::closeMidBody}; });
    store->refresh();
    settle(*store);
    EXPECT_EQ(store->cache(), before);
    EXPECT_EQ(store->token(), QString("tok"));
    ASSERT_TRUE(store->lastError());
    EXPECT_FALSE(store->lastError()->isEmpty());

    answerMe([](const QString &) { return HttpAnswer::json(200, identity); });
    store->refresh();
    settle(*store);
    // The next good answer clears the message.
    EXPECT_FALSE(store->lastError());
}

// A 401 for a token replaced while the request ran must not sign out the newer sign-in.
TEST_F(AccountStoreTest, ALateRejectionOfAnOldTokenKeepsTheNewSignIn)
{
    signInOnDisk("old");
    auto store = makeStore();
    bool swapped = false;
    // The swap happens inside the answer: the request has left with "old" and its 401 is not yet
    // back. The flag limits it to one time.
    answerMe([&](const QString &token) {
        if (token == "old" && !swapped) {
            swapped = true;
            signInOnDisk("new"); // the sibling application signs in meanwhile
        }
        return token == "new" ? HttpAnswer::json(200, identity) : HttpAnswer::json(401, "{}");
    });
    store->refresh();
    settle(*store);
    // The store may be idle for a moment between dropping the old answer and checking the new
    // token, so the wait is for the whole end state.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return store->token() == QString("new") && store->cache() && !store->refreshing(); }, 60000));
    EXPECT_FALSE(store->lastError());
    EXPECT_EQ(AccountTokenStore::load(), QString("new"));
}

TEST_F(AccountStoreTest, AnAnswerForATokenReplacedInTheStoreIsDroppedAndTheNewOneChecked)
{
    signInOnDisk("old");
    auto store = makeStore();
    answerMe([](const QString &token) {
        return token == "new" ? HttpAnswer::json(200, identity) : HttpAnswer::json(401, "{}");
    });
    store->refresh();
    // The request for "old" must be under way before connect, or no late answer would be tested.
    ASSERT_TRUE(store->refreshing());
    // The token is replaced through the store here, not on disk; its line break is cut before use.
    store->connect("new\n");
    settle(*store);
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->cache() && !store->refreshing(); }, 60000));
    EXPECT_EQ(store->token(), QString("new"));
    EXPECT_FALSE(store->lastError());
    EXPECT_EQ(AccountTokenStore::load(), QString("new"));
}

TEST_F(AccountStoreTest, ARejectedEnvironmentTokenLeavesTheFilesAlone)
{
    signInOnDisk("file-token");
    qputenv("QUENLO_TOKEN", "env-token");
    answerMe([](const QString &) { return HttpAnswer::json(401, "{}"); });
    auto store = makeStore();
    EXPECT_FALSE(store->token());
    EXPECT_TRUE(store->lastError());
    // Unset before loading, so the value read can only come from the file.
    qunsetenv("QUENLO_TOKEN");
    EXPECT_EQ(AccountTokenStore::load(), QString("file-token"));
}

TEST_F(AccountStoreTest, A401ElsewhereRechecksTheToken)
{
    signInOnDisk("tok");
    auto store = makeStore();
    QuenloAccountNeeded::post();
    // Waits for the second request itself, because the recheck need not have begun when post
    // returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetches() == 2 && !store->refreshing(); }, 60000));
}

// The answer of a store's last request arrives after the store is gone and changes nothing.
TEST_F(AccountStoreTest, DestroyingTheStoreWithARequestPendingIsSafe)
{
    signInOnDisk("tok");
    answerMe([](const QString &) { return HttpAnswer::json(401, "{}"); });
    {
        AccountStore store {AccountStore::Environment {}};
        ASSERT_TRUE(store.refreshing());
    }
    // Lets the 401 arrive after the store's end; with a living store it would have removed the
    // token file checked below.
    fixtures::awaitNetworkIdle();
    EXPECT_EQ(fetches(), 1);
    EXPECT_EQ(AccountTokenStore::load(), QString("tok"));
}

} // namespace
