// An editor command's refusal, reported only as the alert's text, becomes the tool's error and
// leaves no alert open in the editor.
#include "cli/Toolbox.h"
#include "editor/TrackCommands.h"
#include "fixtures/Await.h"
#include "fixtures/EditorFixture.h"

#include <QCoroTimer>
#include <QTimer>

namespace {

using ErrorCapture = EditorTest;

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

TEST_F(ErrorCapture, anAlertAlreadyShownIsNotTakenForTheCommands)
{
    open(make::project({make::track(TrackKind::video, QStringLiteral("Video 1"))}));
    state.errorMessage.set(QStringLiteral("An earlier alert."));
    const Result<void> renamed
        = Toolbox::capturingError(state, [&] { renameTrack(state, trackAt(0).id, QStringLiteral("Main")); });
    EXPECT_TRUE(renamed);
    EXPECT_EQ(trackAt(0).name, QStringLiteral("Main"));
    EXPECT_FALSE(state.errorMessage().has_value());
}

// A command that waits sets its message only after the wait: the capture reads it once the
// command has ended, not when it first suspends.
TEST_F(ErrorCapture, aWaitingCommandsRefusalIsReadWhenItEnds)
{
    state.errorMessage.set(QStringLiteral("An earlier alert."));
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
    EXPECT_FALSE(state.errorMessage().has_value());
}

} // namespace
