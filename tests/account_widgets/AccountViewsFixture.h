#pragma once

// An account store of the test's own over the fake relay, with a recording browser opener and a
// scripted dialog service, and the account files of the test's home cleared before it starts.
// GET v1/me answers `meAnswer`; the code exchange answers a fresh token.

#include "account/AccountCache.h"
#include "account/AccountStore.h"
#include "account/AccountTokenStore.h"
#include "account/widgets/AccountViewContext.h"
#include "fixtures/NetworkIdle.h"
#include "fixtures/RelayEnvironment.h"
#include "model/json/JsonWriter.h"
#include "platform/dialogs/ScriptedDialogService.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class AccountViewsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QDir(AccountTokenStore::directory()).removeRecursively();
        relay().answerWith([this](const HttpRequest &request) {
            if (request.path().endsWith("/v1/me"))
                return meAnswer;
            return HttpAnswer::json(200, R"({"token":"fresh-token"})");
        });
    }
    void TearDown() override { fixtures::awaitNetworkIdle(); }

    // The store as the program makes it at start, once its first fetch has ended.
    AccountStore &makeStore()
    {
        AccountStore::Environment environment;
        environment.openUrl = [this](const QUrl &url) { opened.append(url); };
        store = std::make_unique<AccountStore>(environment);
        settle();
        return *store;
    }
    void settle()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !store->refreshing(); }, 20000));
    }
    AccountViewContext context()
    {
        return {*store, [this]() -> DialogService & { return dialogs; }};
    }

    static void signInOnDisk() { ASSERT_TRUE(AccountTokenStore::save("tok")); }
    // An identity as GET v1/me gives it: "Ann", "a@b.c", device "Desk" unless told otherwise.
    static AccountSnapshot identity(const QString &name = "Ann", const QString &device = "Desk")
    {
        return {{"u1", "a@b.c", name}, "vist", {"d1", "vist", device}};
    }
    static void cacheOnDisk(const AccountSnapshot &snapshot = identity()) { AccountCache::save(snapshot); }
    static HttpAnswer answerOf(const AccountSnapshot &snapshot)
    {
        return HttpAnswer::json(
            200, QByteArray::fromStdString(*writeJson(JsonCodec<AccountSnapshot>::encode(snapshot))));
    }
    // Signed in with this identity in the cache, which the first fetch answers again.
    AccountStore &makeSignedInStore(const AccountSnapshot &snapshot = identity())
    {
        signInOnDisk();
        cacheOnDisk(snapshot);
        meAnswer = answerOf(snapshot);
        return makeStore();
    }
    static qsizetype fetches()
    {
        qsizetype count = 0;
        for (const HttpRequest &request : relay().requests())
            count += request.path().endsWith("/v1/me");
        return count;
    }

    HttpAnswer meAnswer = HttpAnswer::json(200, kIdentityAnswer);
    std::unique_ptr<AccountStore> store;
    ScriptedDialogService dialogs;
    QList<QUrl> opened;
};
