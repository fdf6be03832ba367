// Pictures of the account panel and the account tab, signed out, signed in and with an error, in
// the program's dark theme, for a person to look at: <build>/screenshots/account-*.png.
#include "AccountViewsFixture.h"
#include "account/widgets/AccountPanel.h"
#include "account/widgets/AccountSettingsView.h"
#include "kit/widgets/theme/DarkTheme.h"

#include <QApplication>
#include <QDir>

namespace {

// Only showing the views and saving the files is asserted here; how the pictures look is left to
// the person who opens them.
TEST_F(AccountViewsTest, PicturesOfThePanelAndTheTab)
{
    kit::applyDarkTheme(*qApp);
    const QDir out(QStringLiteral(VISTREL_BUILD_DIR "/screenshots"));
    ASSERT_TRUE(out.mkpath("."));
    for (const char *state : {"signed-out", "signed-in", "error"}) {
        SCOPED_TRACE(state);
        // The states share one folder on disk. Without clearing it, the token or identity of one
        // round would carry over into the next.
        QDir(AccountTokenStore::directory()).removeRecursively();
        if (qstrcmp(state, "signed-out") == 0) {
            makeStore();
        } else if (qstrcmp(state, "signed-in") == 0) {
            makeSignedInStore(identity("Ann Marie Lee", "Ann's workstation"));
        } else {
            // A token on disk without a cached identity, together with a failing refresh, is the
            // state in which the views have an error to show.
            signInOnDisk();
            meAnswer = HttpAnswer::json(
                500,
                R"({"error":"The account service is down for maintenance until 14:00 UTC. Try again later."})");
            makeStore();
        }
        AccountPanel panel(context());
        panel.setFixedWidth(AccountPanel::fixedWidth);
        // The panel's texts wrap, so its height follows from its width and has to be asked for
        // after the width is fixed.
        panel.resize(AccountPanel::fixedWidth, panel.heightForWidth(AccountPanel::fixedWidth));
        AccountSettingsView tab(context());
        tab.resize(620, 420);
        for (QWidget *view : {static_cast<QWidget *>(&panel), static_cast<QWidget *>(&tab)}) {
            view->setAutoFillBackground(true);
            view->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        }
        // Lets pending work finish first, so that the pictures show the final state and not one in
        // between.
        settle();
        const QString panelPath = out.filePath(QStringLiteral("account-panel-%1.png").arg(state));
        const QString tabPath = out.filePath(QStringLiteral("account-tab-%1.png").arg(state));
        ASSERT_TRUE(panel.grab().save(panelPath));
        ASSERT_TRUE(tab.grab().save(tabPath));
    }
}

} // namespace
