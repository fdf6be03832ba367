/*
 * Covers the small account widgets: the three button forms, the card, and the panel that a button
 * opens in its popover. Each test first makes a store, signed out or signed in, then builds
 * widgets from context() and reads what they show. The widgets follow the store by themselves, so
 * after a sign-out or a failed refresh the tests wait for the change instead of telling a widget
 * to update. Alerts are answered by the fixture's scripted dialogs, and identity requests by its
 * relay answer.
 */
#include "account/widgets/AccountButton.h"
#include "AccountViewsFixture.h"
#include "account/widgets/AccountAvatar.h"
#include "account/widgets/AccountCard.h"
#include "account/widgets/AccountPanel.h"
#include "account/widgets/AccountPopover.h"
#include "account/widgets/SignInControl.h"
#include "kit/widgets/text/WrappingText.h"

#include <QPushButton>

namespace {

using Form = AccountButton::Form;

// The order is part of the contract: tests index the result as 0 footer, 1 pill and 2 toolbar
// button. The buttons have no parent widget, so the vector owns them.
std::vector<std::unique_ptr<AccountButton>> everyForm(const AccountViewContext &context)
{
    std::vector<std::unique_ptr<AccountButton>> forms;
    forms.push_back(std::make_unique<AccountFooter>(context));
    forms.push_back(std::make_unique<AccountPill>(context));
    forms.push_back(std::make_unique<AccountToolbarButton>(context));
    return forms;
}

TEST_F(AccountViewsTest, SignedOutEveryFormSaysSignIn)
{
    makeStore();
    for (const auto &button : everyForm(context())) {
        SCOPED_TRACE(int(button->form()));
        EXPECT_EQ(button->nameText(), "Sign in");
        EXPECT_EQ(button->avatar()->initials(), "?");
        EXPECT_EQ(button->toolTip(), "Your Quenlo account");
    }
    AccountPanel panel(context());
    EXPECT_EQ(panel.title(), "Sign in");
    EXPECT_EQ(panel.subtitle(), "Not signed in");
    EXPECT_TRUE(panel.errorText()->isHidden());
    // The panel is not shown in this test, so isVisible() would be false for everything in it.
    // isVisibleTo() asks whether the child would appear if the panel did.
    EXPECT_TRUE(panel.signInControl()->signInButton()->isVisibleTo(&panel));
    EXPECT_TRUE(panel.signOutButton()->isVisibleTo(&panel));
}

TEST_F(AccountViewsTest, FormsShowTheIdentityAndReturnToSignInAtASignOut)
{
    // The stray spaces and the 19-letter first word test the shortening. The footer shows the name
    // exactly as given, while the pill and the toolbar button trim it and cut it to 17 letters and
    // an ellipsis, 18 characters in all. The initials must skip the runs of spaces and still find
    // A and L.
    makeSignedInStore(identity("  Abcdefghijklmnopqrs   Lee "));
    const auto forms = everyForm(context());
    AccountCard card(context());
    AccountPanel panel(context());
    EXPECT_EQ(forms[0]->nameText(), "  Abcdefghijklmnopqrs   Lee ");
    EXPECT_EQ(forms[1]->nameText(), "Abcdefghijklmnopq…");
    EXPECT_EQ(forms[2]->nameText(), "Abcdefghijklmnopq…");
    EXPECT_EQ(card.footer()->nameText(), forms[0]->nameText());
    for (const auto &button : forms) {
        EXPECT_EQ(button->avatar()->initials(), "AL");
        EXPECT_EQ(button->toolTip(), "a@b.c");
    }
    EXPECT_EQ(panel.subtitle(), "a@b.c");
    EXPECT_FALSE(panel.signInControl()->isVisibleTo(&panel));

    // The answer is queued before the click that raises the alert.
    dialogs.answerAlert("Sign Out");
    panel.signOutButton()->click();
    // Signing out finishes some time after the click; the missing token marks its end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store->token(); }, 20000));
    for (const auto &button : forms) {
        EXPECT_EQ(button->nameText(), "Sign in");
        EXPECT_EQ(button->avatar()->initials(), "?");
    }
    EXPECT_EQ(card.footer()->nameText(), "Sign in");
    EXPECT_EQ(panel.title(), "Sign in");
    EXPECT_TRUE(panel.signInControl()->signInButton()->isVisibleTo(&panel));
}

TEST_F(AccountViewsTest, AnIdentityOfEmptyFieldsShowsOnlyTheQuestionMark)
{
    // Signed in, but with nothing to show: the texts must be empty and not fall back to "Sign in".
    // The question mark alone cannot tell this state from being signed out, so the texts are
    // checked as well.
    makeSignedInStore(AccountSnapshot {});
    AccountPanel panel(context());
    EXPECT_EQ(panel.title(), "");
    EXPECT_EQ(panel.subtitle(), "");
    EXPECT_EQ(panel.avatar()->initials(), "?");
    for (const auto &button : everyForm(context())) {
        EXPECT_EQ(button->nameText(), "");
        EXPECT_EQ(button->avatar()->initials(), "?");
        EXPECT_EQ(button->toolTip(), "");
    }
}

TEST_F(AccountViewsTest, EveryFormHasItsSizeAndOpensThePanelOnItsSide)
{
    makeSignedInStore();
    QWidget window;
    window.setGeometry(50, 50, 600, 400);
    auto *footer = new AccountFooter(context(), &window);
    auto *pill = new AccountPill(context(), &window);
    auto *toolbar = new AccountToolbarButton(context(), &window);
    // The footer sits at the lower edge of the 400 pixel window and the other two near the top,
    // which is why its panel is expected above it and theirs below.
    footer->setGeometry(0, 350, 600, footer->sizeHint().height());
    pill->move(20, 20);
    toolbar->move(300, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (AccountButton *button : {static_cast<AccountButton *>(footer), static_cast<AccountButton *>(pill),
                                  static_cast<AccountButton *>(toolbar)}) {
        SCOPED_TRACE(int(button->form()));
        const bool above = button == footer;
        EXPECT_EQ(button->avatar()->width(), button == footer ? 26 : 20);
        button->click();
        ASSERT_TRUE(button->isOpen());
        const QRect shown = button->popover()->geometry();
        EXPECT_EQ(shown.width(), AccountPanel::fixedWidth);
        // The popover's geometry is in screen coordinates, so the button's rectangle is mapped to
        // them before the two are compared.
        const QRect area(button->mapToGlobal(QPoint(0, 0)), button->size());
        // Each line compares two truths, so it checks both directions: the footer's panel must end
        // above the button, and the others' must not. Together the two lines also rule out a panel
        // that overlaps its button.
        EXPECT_EQ(above, shown.bottom() < area.top()) << shown.bottom() << " " << area.top();
        EXPECT_EQ(!above, shown.top() > area.bottom());
        button->click();
        EXPECT_FALSE(button->isOpen());
    }
    // The pill was only moved and has no layout, so it must have taken its preferred size by
    // itself.
    EXPECT_EQ(pill->size(), pill->sizeHint());
}

TEST_F(AccountViewsTest, OpeningThePanelFetchesOnceWhenSignedInAndNeverWhenSignedOut)
{
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn);
        if (signedIn)
            makeSignedInStore();
        else
            makeStore();
        relay().answerWith([this](const HttpRequest &) { return meAnswer; });
        AccountPill pill(context());
        pill.show();
        pill.click();
        ASSERT_TRUE(pill.isOpen());
        settle();
        // Without this wait the expected zero would also pass when a request was merely late.
        fixtures::awaitNetworkIdle();
        EXPECT_EQ(fetches(), signedIn ? 1 : 0);
        pill.click();
        EXPECT_FALSE(pill.isOpen());
        // Closing the panel must not fetch again.
        EXPECT_EQ(fetches(), signedIn ? 1 : 0);
    }
}

TEST_F(AccountViewsTest, AClickOutsideThePanelClosesIt)
{
    makeStore();
    QWidget window;
    window.resize(500, 300);
    auto *pill = new AccountPill(context(), &window);
    pill->move(300, 16);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(pill, Qt::LeftButton);
    ASSERT_TRUE(pill->isOpen());
    QWidget *popup = pill->popover();
    // While the popup is open it receives the mouse events, so the click goes to the popup at the
    // place where the pill lies, outside the popup's own area. It must close the panel and not
    // open it again at once.
    QTest::mouseClick(popup, Qt::LeftButton, {},
                      popup->mapFromGlobal(pill->mapToGlobal(pill->rect().center())));
    EXPECT_FALSE(pill->isOpen());
    QTest::mouseClick(pill, Qt::LeftButton);
    ASSERT_TRUE(pill->isOpen());
    // The second place is the window's lower left, far from the pill at x 300, so closing does not
    // depend on hitting the button.
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->mapFromGlobal(window.mapToGlobal(QPoint(10, 250))));
    EXPECT_FALSE(pill->isOpen());
}

TEST_F(AccountViewsTest, CancellingTheSignOutKeepsTheFilesAndSigningOutSignedOutDoesNoHarm)
{
    makeSignedInStore();
    AccountPanel panel(context());
    const QString folder = AccountTokenStore::directory();
    dialogs.answerAlert("Cancel");
    panel.signOutButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.alerts().size() == 1; }, 20000));
    // Cancelling must leave both the token and the cached identity on disk, not just the text in
    // the panel.
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("account.token")));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("account-vist.json")));
    EXPECT_EQ(panel.title(), "Ann");

    dialogs.answerAlert("Sign Out");
    panel.signOutButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store->token(); }, 20000));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("account.token")));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("account-vist.json")));

    dialogs.answerAlert("Sign Out");
    panel.signOutButton()->click();
    // The token is already gone, so it cannot signal the end here. The list of alerts keeps
    // growing through the test, and the third entry shows that the question was asked again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.alerts().size() == 3; }, 20000));
    EXPECT_EQ(panel.title(), "Sign in");
    EXPECT_EQ(dialogs.alerts()[2].title, "Sign out of Quenlo on this computer?");
}

// The error of the refresh that opening starts comes while the panel shows.
TEST_F(AccountViewsTest, ALongErrorWrapsWithinThePanelAndThePopUpGrowsToShowIt)
{
    makeSignedInStore();
    AccountPill pill(context());
    pill.show();
    // Set after the signed-in store is made, so it is the refresh on opening that fails. The
    // 10,240 letters contain no space, so the text can only fit by breaking inside the word.
    meAnswer = HttpAnswer::json(500, "{\"error\":\"" + QByteArray(10 * 1024, 'e') + "\"}");
    pill.click();
    ASSERT_TRUE(pill.isOpen());
    AccountPopover *popover = pill.popover();
    // Taken before the error has arrived; growing beyond it is the sign that the error is on show.
    const int before = popover->height();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popover->height() > before; }, 20000));
    AccountPanel *panel = popover->panel();
    EXPECT_EQ(popover->width(), AccountPanel::fixedWidth);
    EXPECT_LE(panel->width(), AccountPanel::fixedWidth);
    EXPECT_LE(panel->errorText()->width(), AccountPanel::fixedWidth - 32);
    EXPECT_GT(panel->errorText()->height(), 20 * panel->errorText()->fontMetrics().height());
    // The message must be complete: an error member of a JSON body is not cut to 200 bytes as a
    // long plain body is.
    EXPECT_EQ(panel->errorText()->text(), "Quenlo answered 500: " + QString(10 * 1024, 'e'));
    EXPECT_LE(popover->height(), pill.screen()->availableGeometry().height());
}

} // namespace
