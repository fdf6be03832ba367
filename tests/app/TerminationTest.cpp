// The orderly stop: what the termination steps keep, and the signals that run them.
#include "app/Termination.h"
#include "app/Session.h"
#include "app/widgets/dialogs/QtDialogService.h"
#include "editor/state/AppState.h"
#include "fixtures/Await.h"
#include "fixtures/Builders.h"
#include "media/StyleStores.h"
#include "platform/preferences/AppDefaults.h"
#include "styles/StyleStore.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {

QString storedStyles(const QString &key)
{
    QSettings file(AppDefaults::settingsFile(AppDefaults::suiteName()), QSettings::IniFormat);
    return file.value(key).toString();
}

// A style change still waiting on its debounce is written, and the store's file synced, at once.
TEST(TerminationSteps, writeAStyleChangeMadeJustBefore)
{
    Session session;
    AppState &state = session.state();
    QList<CaptionStyle> styles = captionStyles(state).styles();
    ASSERT_FALSE(styles.isEmpty());
    styles.first().name = QStringLiteral("Renamed first");
    captionStyles(state).setStyles(styles);
    // A second change within the debounce waits for it.
    styles.first().name = QStringLiteral("Renamed before quitting");
    captionStyles(state).setStyles(styles);
    ASSERT_TRUE(captionStyles(state).isWritePending());
    EXPECT_FALSE(
        storedStyles(captionStyles(state).stylesKey()).contains(QStringLiteral("Renamed before quitting")));

    Termination::runSteps(&state, nullptr, nullptr);
    EXPECT_FALSE(captionStyles(state).isWritePending());
    EXPECT_TRUE(
        storedStyles(captionStyles(state).stylesKey()).contains(QStringLiteral("Renamed before quitting")));
}

TEST(TerminationSteps, runWithoutAState)
{
    AppDefaults::store().setValue(QStringLiteral("termination.test"), 7);
    Termination::runSteps(nullptr, nullptr, nullptr);
    QSettings file(AppDefaults::settingsFile(AppDefaults::suiteName()), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("termination.test")).toInt(), 7);
}

// Each of the three signals reaches the main thread as a request to end; none ends the process by
// itself.
TEST(TerminationSignals, reachTheEventLoop)
{
    QObject context;
    int requests = 0;
    Termination::handleSignals(&context, [&requests] { ++requests; });
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const int before = requests;
        ASSERT_EQ(raise(signal), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return requests > before; }, 5000)) << signal;
    }
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
}

// A signal that comes while a question is open ends the editor without waiting for an answer.
TEST(TerminationSignals, doNotWaitForAnOpenQuestion)
{
    QWidget window;
    window.show();
    QtDialogService dialogs([&window] { return &window; });
    AlertRequest request;
    request.title = QStringLiteral("Do you want to save the changes?");
    request.buttons = {QStringLiteral("Save"), QStringLiteral("Cancel")};
    request.cancelButton = 1;
    QCoro::Task<int> asking = dialogs.alert(request);
    QObject context;
    bool requested = false;
    Termination::handleSignals(&context, [&requested] { requested = true; });
    ASSERT_EQ(raise(SIGTERM), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return requested; }, 5000));
    auto *box = window.findChild<QMessageBox *>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    box->reject();
    EXPECT_EQ(fixtures::await(std::move(asking)), 1);
    std::signal(SIGTERM, SIG_DFL);
}

} // namespace
