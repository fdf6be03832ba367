/*
 * Covers the account tab of the settings: its texts in each state, its layout at different widths,
 * and the sign-in, switch and sign-out flows. The fixture's opener records the URLs meant for the
 * browser in opened, and a test plays the browser's part by passing a callback URL to
 * store->handle(). The tab then follows the store without further calls. The dashboard address is
 * tested in a separate process, where a child test prints the URL it would open and the parent
 * compares the output.
 */
#include "account/widgets/AccountSettingsView.h"
#include "AccountViewsFixture.h"
#include "account/widgets/AccountAvatar.h"
#include "account/widgets/SettingsColumn.h"
#include "account/widgets/SignInControl.h"
#include "fixtures/SuiteMain.h"
#include "kit/widgets/text/WrappingText.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QProcess>
#include <QPushButton>

namespace {

TEST_F(AccountViewsTest, SignedOutTheTabShowsTheIdentityRowSignInAndTheNote)
{
    makeStore();
    AccountSettingsView tab(context());
    EXPECT_EQ(tab.avatar()->initials(), "?");
    EXPECT_EQ(tab.titleText()->text(), "Sign in");
    EXPECT_EQ(tab.subtitleText()->text(), "Not signed in");
    EXPECT_TRUE(tab.identityDetails()->isHidden());
    EXPECT_TRUE(tab.errorText()->isHidden());
    EXPECT_TRUE(tab.signInControl()->signInButton()->isVisibleTo(&tab));
    EXPECT_EQ(tab.signInControl()->flowText(), "");
    EXPECT_EQ(tab.noteText()->text(),
              "This account works in both Tessaline and Vistrel on this computer; "
              "signing out here signs out both.");
}

TEST_F(AccountViewsTest, TheErrorShowsOnlyWithoutAnIdentity)
{
    // A token without a cached identity, whose refresh fails. The title falls back to "Sign in",
    // yet the sign-in control stays hidden because a token is there; the error text explains the
    // state instead.
    signInOnDisk();
    meAnswer = HttpAnswer::json(500, R"({"error":"boom"})");
    makeStore();
    {
        AccountSettingsView tab(context());
        EXPECT_EQ(tab.titleText()->text(), "Sign in");
        EXPECT_TRUE(tab.identityDetails()->isHidden());
        EXPECT_FALSE(tab.errorText()->isHidden());
        EXPECT_EQ(tab.errorText()->text(), "Quenlo answered 500: boom");
        EXPECT_FALSE(tab.signInControl()->isVisibleTo(&tab));
    }

    // With an identity in the cache, the same failing refresh must not disturb the tab.
    cacheOnDisk();
    makeStore();
    AccountSettingsView signedIn(context());
    // Proves that there is an error to show, so the hidden text below is the tab's choice and not
    // the result of a refresh that went well.
    ASSERT_TRUE(store->lastError());
    EXPECT_EQ(signedIn.titleText()->text(), "Ann");
    EXPECT_FALSE(signedIn.identityDetails()->isHidden());
    EXPECT_TRUE(signedIn.errorText()->isHidden());
}

TEST_F(AccountViewsTest, ThisComputerIsTheServicesNameForItAndWraps)
{
    // Has a line break of its own and then 300 letters without a space, so it tests both keeping
    // the break and wrapping inside a word.
    const QString device = "Ann's desk upstairs\nsecond line " + QString(300, 'd');
    // The name is empty, so the title falls back to the email address and equals the subtitle.
    makeSignedInStore(identity("", device));
    AccountSettingsView tab(context());
    tab.resize(520, 600);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    EXPECT_EQ(tab.titleText()->text(), "a@b.c");
    EXPECT_EQ(tab.subtitleText()->text(), "a@b.c");
    EXPECT_EQ(tab.deviceText()->text(), device);
    EXPECT_NE(tab.deviceText()->text(), QHostInfo::localHostName());
    // The height of a single line. The name's own line break accounts for two, so more than three
    // can come only from wrapping.
    const int lines = tab.deviceText()->fontMetrics().height();
    EXPECT_TRUE(QTest::qWaitFor([&] { return tab.deviceText()->height() > 3 * lines; }, 20000))
        << tab.deviceText()->height();
    EXPECT_LE(tab.deviceText()->geometry().right(), tab.deviceText()->parentWidget()->width());
    EXPECT_LE(tab.column()->width(), AccountSettingsView::columnWidth);
}

TEST_F(AccountViewsTest, TheColumnStaysAt520AndWrapsInANarrowTab)
{
    makeStore();
    AccountSettingsView tab(context());
    tab.resize(1200, 500);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    EXPECT_EQ(tab.column()->width(), AccountSettingsView::columnWidth);
    // What is centred is the frame around the column, so the offset is worked out from frameWidth
    // and not from columnWidth.
    EXPECT_EQ(tab.column()->mapTo(&tab, QPoint()).x(), (1200 - SettingsColumn::frameWidth) / 2);
    const int wide = tab.noteText()->height();

    tab.resize(260, 500);
    // The narrower width reaches the column and the note through the layout, so both effects are
    // awaited: the column shrinks, and the note gets taller than it was when wide.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return tab.column()->width() <= 260 && tab.noteText()->height() > wide; }, 20000))
        << tab.column()->width() << " " << tab.noteText()->height();
    EXPECT_LE(tab.noteText()->geometry().right(), 260 - 24);
}

TEST_F(AccountViewsTest, SignInHandsTheConnectPageToTheOpenerAndACallbackSignsIn)
{
    makeStore();
    AccountSettingsView tab(context());
    SignInControl *control = tab.signInControl();
    control->signInButton()->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].path().endsWith("/connect")) << qPrintable(opened[0].toString());
    EXPECT_EQ(control->flowText(), "Finish signing in in your browser.");
    // The opener opened nothing: the flow waits, and the page can be opened again.
    ASSERT_TRUE(control->reopenButton()->isVisibleTo(&tab));
    control->reopenButton()->click();
    ASSERT_EQ(opened.size(), 2);
    // Opening the page again must continue the same sign-in, so the URL has to be identical and
    // not that of a new attempt.
    EXPECT_EQ(opened[1], opened[0]);

    EXPECT_TRUE(store->handle("vistrel://connect?code=abc"));
    // This text appears as soon as the callback is handled, while the identity comes later from
    // the service and has to be awaited.
    EXPECT_EQ(control->flowText(), "Signing in…");
    EXPECT_TRUE(control->isBusy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->cache().has_value(); }, 20000));
    EXPECT_EQ(tab.titleText()->text(), "Ann");
    EXPECT_FALSE(tab.identityDetails()->isHidden());
    EXPECT_FALSE(control->isVisibleTo(&tab));
}

TEST_F(AccountViewsTest, ACallbackWithoutASignInShowsWhy)
{
    makeStore();
    AccountSettingsView tab(context());
    // The URL counts as handled although no sign-in is waiting for it. The code is not used; the
    // control explains why and offers its button again.
    EXPECT_TRUE(store->handle("vistrel://connect?code=abc"));
    EXPECT_EQ(tab.signInControl()->flowText(),
              "That sign-in didn't start from this app. Click the button again.");
    EXPECT_TRUE(tab.signInControl()->signInButton()->isVisibleTo(&tab));
}

TEST_F(AccountViewsTest, SwitchingAccountSignsOutAndWaitsForTheBrowser)
{
    makeSignedInStore();
    AccountSettingsView tab(context());
    tab.switchButton()->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].path().endsWith("/auth/signout"));
    // The identity goes at once, without waiting for the browser to report back.
    EXPECT_TRUE(tab.identityDetails()->isHidden());
    EXPECT_EQ(tab.signInControl()->flowText(), "Finish signing in in your browser.");
}

TEST_F(AccountViewsTest, ConfirmingSignOutSwitchesTheTabAtOnce)
{
    makeSignedInStore();
    AccountSettingsView tab(context());
    dialogs.answerAlert("Sign Out");
    tab.signOutButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store->token(); }, 20000));
    // No second wait is needed: once the token is gone, the tab must already show the change.
    EXPECT_TRUE(tab.identityDetails()->isHidden());
    EXPECT_EQ(tab.titleText()->text(), "Sign in");
}

TEST(AccountSettingsChild, OpenConnectedComputers)
{
    if (!qEnvironmentVariableIsSet(fixtures::kChildVariable))
        GTEST_SKIP() << "runs only in a copy started by AccountSettings.ConnectedComputersOpensTheAppsPage";
    QList<QUrl> opened;
    AccountStore store(AccountStore::Environment {{}, [&](const QUrl &url) { opened.append(url); }});
    ScriptedDialogService dialogs;
    AccountSettingsView tab({store, [&]() -> DialogService & { return dialogs; }});
    tab.connectedButton()->click();
    // Prints nothing when no page was opened, which is what the parent expects for an unusable
    // address.
    for (const QUrl &url : opened)
        std::printf("opened=%s\n", qPrintable(url.toString()));
}

TEST(AccountSettings, ConnectedComputersOpensTheAppsPage)
{
    // A dashboard address and the line the child must print; an empty output means that no page
    // may be opened.
    struct Case
    {
        const char *dashboard;
        const char *output;
    };
    // The first two rows differ only in the trailing slash and must give the same URL, with a
    // single slash before "apps".
    for (const Case row : {Case {"http://127.0.0.1:9/board", "opened=http://127.0.0.1:9/board/apps\n"},
                           Case {"http://127.0.0.1:9/board/", "opened=http://127.0.0.1:9/board/apps\n"},
                           Case {"not a url", ""}}) {
        SCOPED_TRACE(row.dashboard);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(fixtures::kChildVariable, "1");
        environment.insert("QUENLO_DASHBOARD", row.dashboard);
        // A token inherited from the surrounding shell would otherwise reach the child's store.
        environment.remove("QUENLO_TOKEN");
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=AccountSettingsChild.OpenConnectedComputers"});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        // Every text contains the empty string, so the check below proves nothing for the last
        // row. Comparing the number of "opened=" lines catches a page opened by mistake, and also
        // one opened twice.
        EXPECT_EQ(output.count("opened="), QString(row.output).count("opened=")) << qPrintable(output);
        EXPECT_TRUE(output.contains(row.output)) << qPrintable(output);
    }
}

} // namespace
