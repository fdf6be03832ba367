/*
 * Checks the texts that stand for an account and the question asked before signing out. The first
 * part runs a table of snapshots through two functions that return text. The second runs the
 * sign-out coroutine to its end with a scripted dialog and a real AccountStore, then looks at the
 * token on disk, the token in the store and the recorded alerts.
 */
#include "account/AccountCopy.h"
#include "account/AccountStore.h"
#include "account/AccountTokenStore.h"
#include "fixtures/NetworkIdle.h"
#include "fixtures/RelayEnvironment.h"
#include "platform/dialogs/ScriptedDialogService.h"

#include <QCoroTask>
#include <QDir>

#include <gtest/gtest.h>

namespace {

// Fills in only the user; app and device stay as default construction leaves them.
AccountSnapshot named(const QString &name, const QString &email = "ann@example.com")
{
    AccountSnapshot snapshot;
    snapshot.user = {"u1", email, name};
    return snapshot;
}

struct NameCase
{
    const char *what;
    // No snapshot differs from one with empty fields: the first gives "Sign in", the second an
    // empty short name.
    std::optional<AccountSnapshot> snapshot;
    QString initials;
    QString shortName;
};

TEST(AccountCopy, InitialsAndShortNamesCountCharactersAsTheReaderSeesThem)
{
    // One visible character made of three code points and five UTF-16 units, so counting or
    // cutting by QChar would split it.
    const QString technologist
        = QString::fromUtf8("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB"); // 👩‍💻
    const QString accented = QString::fromUtf8("e\xCC\x81"); // e + combining acute
    const QString ellipsis(QChar(0x2026));
    // Eighteen visible characters fit. A longer name keeps 17 and gains an ellipsis, so the result
    // is again 18. Initials come from the first two words separated by spaces, hence "AM" for
    // three words.
    const NameCase cases[] = {
        {"no identity", std::nullopt, "?", "Sign in"},
        {"empty name gives the e-mail", named(""), "A", "ann@example.com"},
        {"a name of spaces gives the e-mail", named("    "), "A", "ann@example.com"},
        {"spaces before, after and doubled", named("  ann   lee  "), "AL", "ann"},
        {"three words", named("Ann Marie Lee"), "AM", "Ann"},
        {"tabs do not separate", named("Ann\tLee"), "A", "Ann\tLee"},
        {"18 characters whole", named("Abcdefghijklmnopqr"), "A", "Abcdefghijklmnopqr"},
        {"19 characters cut", named("Abcdefghijklmnopqrs"), "A", "Abcdefghijklmnopq" + ellipsis},
        {"500 characters", named(QString(500, 'x')), "X", QString(17, 'x') + ellipsis},
        {"sharp s upper-cases to two letters", named(QString::fromUtf8("\xC3\x9F")), "SS",
         QString::fromUtf8("\xC3\x9F")},
        {"combining marks stay on their letter", named(accented + "mile Zola"), "E\u0301Z",
         accented + "mile"},
        {"combining marks count once", named(accented.repeated(19)), "E\u0301",
         accented.repeated(17) + ellipsis},
        {"emoji joined by ZWJ are one character", named(technologist + " dev"), technologist + "D",
         technologist},
        {"19 joined emoji", named(technologist.repeated(19)), technologist,
         technologist.repeated(17) + ellipsis},
        {"right to left",
         named(QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D")),
         QString::fromUtf8("\xD7\xA9\xD7\xA2"), QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D")},
        {"every field empty", AccountSnapshot {}, "?", ""},
    };
    for (const NameCase &row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(AccountCopy::initials(row.snapshot), row.initials);
        EXPECT_EQ(AccountCopy::shortName(row.snapshot), row.shortName);
    }
}

class ConfirmSignOutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QDir(AccountTokenStore::directory()).removeRecursively();
        // A valid identity for every request means no 401 can sign the store out, so a lost token
        // comes from the dialog's answer.
        relay().answerWith([](const HttpRequest &) { return HttpAnswer::json(200, kIdentityAnswer); });
    }
    void TearDown() override { fixtures::awaitNetworkIdle(); }

    // The answer is queued before the coroutine starts, because the alert is raised while waitFor
    // is still blocking.
    void confirm(AccountStore &store, const QString &answer)
    {
        dialogs.answerAlert(answer);
        QCoro::waitFor(AccountCopy::confirmSignOut(dialogs, store));
    }

    ScriptedDialogService dialogs;
};

TEST_F(ConfirmSignOutTest, AsksOnceAndSignsOutOnlyOnSignOut)
{
    // Saved before the store is built, so that it starts signed in.
    ASSERT_TRUE(AccountTokenStore::save("tok"));
    AccountStore store;
    confirm(store, "Cancel");
    // Disk and store are checked separately, since signing out has to clear both.
    EXPECT_EQ(AccountTokenStore::load(), QString("tok"));
    EXPECT_EQ(store.token(), QString("tok"));

    confirm(store, "Sign Out");
    EXPECT_FALSE(AccountTokenStore::load());
    EXPECT_FALSE(store.token());
    // The question comes even when already signed out; this run is the third alert counted below.
    confirm(store, "Sign Out");
    EXPECT_FALSE(store.token());

    const QList<AlertRequest> alerts = dialogs.alerts();
    ASSERT_EQ(alerts.size(), 3);
    EXPECT_EQ(alerts[0].title, "Sign out of Quenlo on this computer?");
    EXPECT_EQ(alerts[0].message, "Tessaline will be signed out too. Your files stay where they are.");
    EXPECT_EQ(alerts[0].buttons, QStringList({"Sign Out", "Cancel"}));
    // An index into the buttons: 1 is "Cancel".
    EXPECT_EQ(alerts[0].cancelButton, 1);
}

} // namespace
