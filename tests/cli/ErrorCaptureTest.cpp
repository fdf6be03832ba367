// An editor command's refusal, reported only as the alert's text, becomes the tool's error; the
// alert stays as the user had it: one already up is neither closed nor taken for the command's,
// and one the window raises while a command waits is the window's.
#include "TestTools.h"
#include "cli/Toolbox.h"
#include "editor/TrackCommands.h"
#include "fixtures/Await.h"
#include "fixtures/EditorFixture.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QTimer>

namespace {

using ErrorCapture = EditorTest;

const QString kEarlier = QStringLiteral("An earlier alert.");

TEST_F(ErrorCapture, aRefusalBecomesTheErrorAndClosesTheAlert)
{
    open(make::project({make::track(TrackKind::video, QStringLiteral("Video 1"))}));
    const Project before = state.project();
    const Result<void> refused = Toolbox::capturingError(state, [&] { removeTrack(state, trackAt(0).id); });
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, QStringLiteral("A project needs at least one track."));
    EXPECT_FALSE(state.errorMessage().has_value());
    EXPECT_EQ(state.project(), before);
}

TEST_F(ErrorCapture, anAlertAlreadyShownStaysAndIsNotTakenForTheCommands)
{
    open(make::project({make::track(TrackKind::video, QStringLiteral("Video 1"))}));
    int actions = 0;
    state.errorAction.set(ErrorAction {QStringLiteral("Fix"), [&] { ++actions; }});
    state.errorMessage.set(kEarlier);
    const Result<void> renamed
        = Toolbox::capturingError(state, [&] { renameTrack(state, trackAt(0).id, QStringLiteral("Main")); });
    EXPECT_TRUE(renamed);
    EXPECT_EQ(trackAt(0).name, QStringLiteral("Main"));
    EXPECT_EQ(state.errorMessage(), kEarlier);

    const Result<void> refused = Toolbox::capturingError(state, [&] { removeTrack(state, trackAt(0).id); });
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, QStringLiteral("A project needs at least one track."));
    EXPECT_EQ(state.errorMessage(), kEarlier);
    ASSERT_TRUE(state.errorAction().has_value());
    state.errorAction()->perform();
    EXPECT_EQ(actions, 1);
}

// A command that waits sets its message only after the wait: the capture reads it once the
// command has ended, not when it first suspends, and puts the earlier alert back.
TEST_F(ErrorCapture, aWaitingCommandsRefusalIsReadWhenItEnds)
{
    state.errorMessage.set(kEarlier);
    const Result<void> refused
        = fixtures::await(Toolbox::capturingErrorAwaited(state, [&]() -> QCoro::Task<> {
              QTimer timer;
              timer.setSingleShot(true);
              timer.start(0);
              co_await timer;
              state.errorMessage.set(QStringLiteral("Could not copy a.mp4: No space left on device."));
          }));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, QStringLiteral("Could not copy a.mp4: No space left on device."));
    EXPECT_EQ(state.errorMessage(), kEarlier);
}

// The window raises an alert while the command waits; the command then ends, with or without a
// refusal of its own. The window's alert is never the command's, and it stays up.
TEST_F(ErrorCapture, anAlertTheWindowRaisesMeanwhileStaysTheWindows)
{
    const QString window = QStringLiteral("The window's alert.");
    for (const std::optional<QString> own :
         {std::optional<QString>(), std::optional(QStringLiteral("Mine."))}) {
        state.errorMessage.set(std::nullopt);
        Gate gate;
        QTimer::singleShot(0, &state, [&] {
            state.errorMessage.set(window);
            QTimer::singleShot(0, &gate, &Gate::open);
        });
        const Result<void> result
            = fixtures::await(Toolbox::capturingErrorAwaited(state, [&]() -> QCoro::Task<> {
                  co_await qCoro(&gate, &Gate::opened);
                  if (own)
                      state.errorMessage.set(*own);
              }));
        EXPECT_EQ(result ? std::optional<QString>() : std::optional(result.error().message), own);
        EXPECT_EQ(state.errorMessage(), window);
    }
}

} // namespace
