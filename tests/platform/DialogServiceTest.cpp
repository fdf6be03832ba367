#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/process/Async.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

AlertRequest unsavedChanges()
{
    AlertRequest request;
    request.title = QString::fromUtf8("Do you want to save the changes made to “Reel”?");
    request.buttons = {"Save", QString::fromUtf8("Don’t Save"), "Cancel"};
    request.cancelButton = 2;
    return request;
}

TEST(ScriptedDialogService, AnswersFromTheScriptThenByTheHeadlessPolicy)
{
    ScriptedDialogService dialogs;
    dialogs.answerAlert(QString::fromUtf8("Don’t Save"));
    dialogs.answerAlert("Maybe");
    EXPECT_EQ(QCoro::waitFor(dialogs.alert(unsavedChanges())), 1);
    EXPECT_EQ(QCoro::waitFor(dialogs.alert(unsavedChanges())), 2) << "a title the alert lacks cancels";
    EXPECT_EQ(QCoro::waitFor(dialogs.alert(unsavedChanges())), 2) << "unscripted: the cancel button";
    ASSERT_EQ(dialogs.asked().size(), 3);
    EXPECT_EQ(std::get<AlertRequest>(dialogs.asked().first()).title, unsavedChanges().title);
}

TEST(ScriptedDialogService, TheCancelButtonFallsBackToTheFirst)
{
    struct Case
    {
        std::optional<int> cancel;
        int picked;
    };
    for (const Case &c : {Case {std::nullopt, 0}, Case {1, 1}, Case {7, 0}, Case {-1, 0}}) {
        AlertRequest request;
        request.buttons = {"OK", "Cancel"};
        request.cancelButton = c.cancel;
        EXPECT_EQ(ScriptedDialogService::cancelIndex(request), c.picked);
    }
}

TEST(ScriptedDialogService, PanelsAreCancelledUnlessScripted)
{
    ScriptedDialogService dialogs;
    dialogs.answerOpen({"/tmp/a.mp4", "/tmp/b.mp4"});
    dialogs.answerSave(QString("/tmp/Reel.vsl"));
    EXPECT_EQ(QCoro::waitFor(dialogs.chooseFiles({})), (QStringList {"/tmp/a.mp4", "/tmp/b.mp4"}));
    EXPECT_EQ(QCoro::waitFor(dialogs.chooseFiles({})), QStringList());
    EXPECT_EQ(QCoro::waitFor(dialogs.chooseSaveLocation({})), QString("/tmp/Reel.vsl"));
    EXPECT_EQ(QCoro::waitFor(dialogs.chooseSaveLocation({})), std::nullopt);
}

QCoro::Task<QString> askAfterAWait(DialogService &dialogs, QStringList &order)
{
    order << "started";
    co_await Async::delay(std::chrono::milliseconds(30));
    order << "resumed";
    const int answer = co_await dialogs.alert(unsavedChanges());
    co_return unsavedChanges().buttons.at(answer);
}

TEST(Async, ACoroutineWaitsOnTheLoopAndResumesOnTheMainThread)
{
    ScriptedDialogService dialogs;
    dialogs.answerAlert("Save");
    QStringList order;
    QElapsedTimer elapsed;
    elapsed.start();
    auto task = askAfterAWait(dialogs, order);
    order << "caller goes on";
    EXPECT_EQ(QCoro::waitFor(task), "Save");
    EXPECT_GE(elapsed.elapsed(), 25);
    EXPECT_EQ(order, (QStringList {"started", "caller goes on", "resumed"}));
}

TEST(Async, ADetachedTaskRunsToItsEnd)
{
    bool finished = false;
    Async::detach([](bool &done) -> QCoro::Task<> {
        co_await Async::delay(std::chrono::milliseconds(10));
        done = true;
    }(finished));
    EXPECT_FALSE(finished);
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }, 60000));
}

} // namespace
