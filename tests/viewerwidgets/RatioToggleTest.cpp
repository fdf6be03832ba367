// The canvas ratio control in a real window: unfolding and folding in motion, folding on the
// current canvas and on clicks outside (which still reach their target), the question and its
// answers through the dialog service, the one outside-click monitor, and clicks while the question
// is up.
#include "viewer/widgets/RatioToggle.h"
#include "ViewerSession.h"
#include "editor/state/AppState.h"
#include "editor/state/SheetState.h"
#include "fixtures/Builders.h"
#include "platform/UndoManager.h"
#include "platform/dialogs/ScriptedDialogService.h"

#include <QAbstractButton>
#include <QCoroSignal>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Holds every alert until the test answers it, so a question can stay up.
class HeldDialogService : public ScriptedDialogService
{
public:
    // The request is taken by value, so it stays alive in the coroutine while this is suspended.
    // The next change of release resumes it, and the value set then is the index of the button
    // answered.
    QCoro::Task<int> alert(AlertRequest request) override
    {
        held.append(request);
        co_await qCoro(&release, &ObservedSignals::changed);
        co_return release();
    }

    QList<AlertRequest> held;
    // Starts at -1, which is no button's index, so setting 0 for the first button is a real
    // change.
    Observed<int> release {-1};
};

// Puts the control and a plain button in one window and opens a second of the same size, so that a
// click can land at the same local point elsewhere. The state owns the dialog service; scripted is
// just a borrowed pointer to it, valid while that service is installed.
class RatioToggleTest : public testing::Test
{
protected:
    RatioToggleTest()
    {
        state.commitEdit(make::project({}), QStringLiteral("Setup"), std::nullopt, false);
        // Setting up the project must leave no undo step behind, or the canUndo() checks would not
        // speak of the ratio change alone.
        state.undoManager().removeAllActions();
        auto dialogs = std::make_unique<ScriptedDialogService>();
        scripted = dialogs.get();
        state.setDialogService(std::move(dialogs));
        window.resize(600, 400);
        toggle->move(300, 10);
        target->setGeometry(20, 300, 120, 30);
        window.show();
        other.resize(600, 400);
        other.show();
    }

    bool isOpen() const { return sheetState(state).ratioMenuOpen(); }
    // Counts by object name among the control's descendants, so the monitor must keep both that
    // name and its place under the control.
    qsizetype monitors() const
    {
        return toggle->findChildren<QObject *>(QStringLiteral("OutsideClickMonitor")).size();
    }

    // Clicks the current canvas, which unfolds a folded control but folds an open one, so call
    // this when it is folded. A failed ASSERT here leaves just this helper; the test goes on.
    void open()
    {
        toggle->optionButton(state.project().aspect)->click();
        ASSERT_TRUE(isOpen());
    }

    // Lets deferred work run: the monitor folds the control on a later turn.
    static void settle() { QCoreApplication::processEvents(); }

    // The order matters: the control is built from state and window, and on destruction the window
    // takes its child widgets with it before the session ends.
    ViewerSession session;
    AppState &state = session.state();
    ScriptedDialogService *scripted = nullptr;
    QWidget window, other;
    RatioToggle *toggle = new RatioToggle(state, &window);
    QPushButton *target = new QPushButton(QStringLiteral("Target"), &window);
};

} // namespace

TEST_F(RatioToggleTest, closedShowsTheCurrentCanvasAndOpenShowsAllFourAndClose)
{
    const auto visible = [&] {
        QStringList labels;
        for (AspectPreset aspect : {AspectPreset::portrait, AspectPreset::landscape, AspectPreset::square,
                                    AspectPreset::fourFive}) {
            if (toggle->optionButton(aspect)->isVisible())
                labels << toggle->optionButton(aspect)->text();
        }
        if (toggle->closeButton()->isVisible())
            labels << QStringLiteral("×");
        return labels;
    };
    EXPECT_EQ(visible(), QStringList {QStringLiteral("9:16")});
    EXPECT_EQ(toggle->optionButton(AspectPreset::portrait)->toolTip(),
              QStringLiteral("Canvas: 9:16. Click to change it."));
    open();
    EXPECT_EQ(visible(),
              (QStringList {QStringLiteral("9:16"), QStringLiteral("16:9"), QStringLiteral("1:1"),
                            QStringLiteral("4:5"), QStringLiteral("×")}));
    EXPECT_EQ(toggle->optionButton(AspectPreset::portrait)->toolTip(), QStringLiteral("Keep 9:16"));
    EXPECT_EQ(toggle->optionButton(AspectPreset::square)->toolTip(),
              QStringLiteral("Change the canvas to 1:1"));
    EXPECT_EQ(toggle->closeButton()->toolTip(), QStringLiteral("Close (Esc)"));
    toggle->closeButton()->click();
    EXPECT_FALSE(isOpen());
}

TEST_F(RatioToggleTest, theCurrentCanvasFoldsItWithoutAQuestion)
{
    open();
    toggle->optionButton(AspectPreset::portrait)->click();
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(scripted->asked().isEmpty());
    EXPECT_EQ(toggle->pending(), std::nullopt);
}

TEST_F(RatioToggleTest, leftAndRightClicksOutsideFoldItAndStillReachTheirTarget)
{
    QSignalSpy clicks(target, &QPushButton::clicked);
    open();
    // The click count is checked at once but the fold is waited for, because the monitor lets the
    // click through and folds on a later turn.
    QTest::mouseClick(target, Qt::LeftButton);
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isOpen(); }, 60000));

    open();
    // A QPushButton sends no clicked for the right button, so this half checks the fold alone.
    QTest::mousePress(target, Qt::RightButton);
    QTest::mouseRelease(target, Qt::RightButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isOpen(); }, 60000));
}

TEST_F(RatioToggleTest, clicksInsideTheFrameOrAtTheSamePointOfAnotherWindowLeaveItOpen)
{
    open();
    // A point on the control's own frame rather than on one of its buttons. Settling first gives a
    // wrongly deferred fold the chance to happen before the check.
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(1, 1));
    settle();
    EXPECT_TRUE(isOpen());
    // The frame's centre, taken as a point in the other window, counts as inside, while (5, 390)
    // in that same window folds the control. The position within the clicked window decides, not
    // which window it is.
    QTest::mouseClick(&other, Qt::LeftButton, {}, toggle->frameInWindow().center());
    settle();
    EXPECT_TRUE(isOpen());
    QTest::mouseClick(&other, Qt::RightButton, {}, QPoint(5, 390));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isOpen(); }, 60000));
}

TEST_F(RatioToggleTest, anotherCanvasAsksAndOnlyChangeCommitsOneUndoStep)
{
    open();
    // The answer is queued before the click that asks, so the results can be checked straight
    // after it.
    scripted->answerAlert(QStringLiteral("Cancel"));
    toggle->optionButton(AspectPreset::landscape)->click();
    ASSERT_EQ(scripted->alerts().size(), 1);
    const AlertRequest asked = scripted->alerts().first();
    EXPECT_EQ(asked.title, QStringLiteral("Change the canvas to 16:9?"));
    EXPECT_EQ(asked.message,
              QStringLiteral("Clips, text and captions keep their placement on the new canvas; "
                             "exports follow it. You can undo this."));
    EXPECT_EQ(asked.buttons, (QStringList {QStringLiteral("Change to 16:9"), QStringLiteral("Cancel")}));
    EXPECT_EQ(state.project().aspect, AspectPreset::portrait);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(toggle->pending(), std::nullopt);
    EXPECT_FALSE(state.undoManager().canUndo());

    open();
    scripted->answerAlert(QStringLiteral("Change to 16:9"));
    toggle->optionButton(AspectPreset::landscape)->click();
    EXPECT_EQ(state.project().aspect, AspectPreset::landscape);
    EXPECT_EQ(state.undoManager().undoActionName(), QStringLiteral("Change Ratio to 16:9"));
    EXPECT_TRUE(toggle->optionButton(AspectPreset::landscape)->isVisible());
    // A single undo brings back 9:16 and leaves nothing more to undo, so the change was one step.
    state.undo();
    EXPECT_EQ(state.project().aspect, AspectPreset::portrait);
    EXPECT_FALSE(state.undoManager().canUndo());
}

TEST_F(RatioToggleTest, oneMonitorExistsExactlyWhileOpen)
{
    EXPECT_EQ(monitors(), 0);
    open();
    EXPECT_EQ(monitors(), 1);
    toggle->closeButton()->click();
    EXPECT_EQ(monitors(), 0);
    open();
    EXPECT_EQ(monitors(), 1);
    // The key handling folds it through the editor field.
    sheetState(state).ratioMenuOpen.set(false);
    // The monitor goes as soon as the field changes, while the other canvases stay visible until
    // the fold has finished, hence the wait below.
    EXPECT_EQ(monitors(), 0);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !toggle->optionButton(AspectPreset::square)->isVisible(); }, 60000));
}

TEST_F(RatioToggleTest, itUnfoldsAndFoldsInMotionAndTurnsRoundFromWhereItIs)
{
    QAbstractButton *square = toggle->optionButton(AspectPreset::square);
    const QSize folded = toggle->size();
    open();
    // Checked with no event loop turn since the click, so the motion has not advanced yet.
    EXPECT_EQ(toggle->size(), folded) << "it starts from the folded pill";
    EXPECT_TRUE(square->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toggle->motion().isMoving(); }, 60000));
    EXPECT_EQ(toggle->motion().openness(), 1);
    const QSize unfolded = toggle->size();
    EXPECT_GT(unfolded.width(), folded.width() + 150);
    EXPECT_EQ(unfolded.height(), folded.height());

    toggle->closeButton()->click();
    EXPECT_EQ(toggle->size(), unfolded);
    EXPECT_TRUE(square->isVisible()) << "the other canvases fade out";
    EXPECT_TRUE(square->testAttribute(Qt::WA_TransparentForMouseEvents)) << "and take no clicks meanwhile";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !square->isVisible(); }, 60000));
    EXPECT_EQ(toggle->size(), folded);

    // A quarter into the spring, then folded from there.
    open();
    // Setting the clock by hand reaches a quarter of the unfolding without waiting on real time.
    // No events run from here to the next click, so partway is the exact width the fold must start
    // from.
    toggle->motion().clock().setCurrentTime(UnfoldMotion::unfoldMs / 4);
    const int partway = toggle->width();
    EXPECT_GT(partway, folded.width() + 50);
    EXPECT_LT(partway, unfolded.width() - 20);
    toggle->closeButton()->click();
    EXPECT_EQ(toggle->width(), partway) << "the fold starts where the unfolding was";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !square->isVisible(); }, 60000));
    EXPECT_EQ(toggle->size(), folded);
}

TEST_F(RatioToggleTest, clicksWhileTheQuestionIsUpDoNothing)
{
    auto dialogs = std::make_unique<HeldDialogService>();
    HeldDialogService *held = dialogs.get();
    // The state now holds this service in place of the scripted one, so scripted must not be used
    // in this test.
    state.setDialogService(std::move(dialogs));
    open();
    toggle->optionButton(AspectPreset::square)->click();
    ASSERT_EQ(held->held.size(), 1);
    EXPECT_EQ(toggle->pending(), AspectPreset::square);

    // The control is already folded, and this click would normally unfold it. With a question
    // pending it neither opens nor asks again.
    toggle->optionButton(AspectPreset::portrait)->click();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(held->held.size(), 1);

    // 0 is the first button, the one that changes the canvas. The suspended alert resumes with it,
    // and the commit then clears the pending canvas.
    held->release.set(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.project().aspect == AspectPreset::square; }, 60000));
    EXPECT_EQ(toggle->pending(), std::nullopt);
}
