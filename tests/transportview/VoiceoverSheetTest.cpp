/*
 * Opens the voiceover sheet over an editor session with test sound inputs and checks the tracks
 * and microphones it offers, its level display and how it closes. Opening runs the record command
 * and then builds the sheet, after which the input monitor starts unless permission is refused.
 * Sheet, monitor and countdown meet in the editor state: Escape and Return both clear the prompt
 * and stop the monitor, but Return also starts the count. The monitor starts asynchronously, so a
 * test has to wait for it before judging a level.
 */
#include "viewer/widgets/VoiceoverSheet.h"
#include "TransportSession.h"

#include "fixtures/EditorFixture.h"
#include "fixtures/MediaFixtures.h"
#include "fixtures/ScopedVariable.h"
#include "kit/widgets/popups/PopUpRows.h"
#include "platform/sound/TestSoundInput.h"
#include "recording/RecordingCommands.h"
#include "recording/RecordingState.h"
#include "viewer/InputMonitor.h"
#include "viewer/VoiceoverRecorder.h"
#include "viewer/widgets/LevelMeter.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace {

// The sheet as the record command opens it, with the test inputs as the microphones.
struct SheetTest : EditorTestOf<TransportSession>
{
    // The semicolon separates two inputs, a tone and a file of silence. Declared before the sheet,
    // the variable outlives it, since members are destroyed in reverse order.
    fixtures::ScopedVariable inputs {
        TestSoundInput::variable,
        ("tone;" + fixtures::media(QStringLiteral("mic-silence-44k.wav"))).toUtf8()};
    std::unique_ptr<VoiceoverSheet> sheet;

    void openSheet()
    {
        // The command comes first, so the sheet is built over the state that it leaves.
        toggleRecording(state);
        sheet = std::make_unique<VoiceoverSheet>(state);
        sheet->show();
    }

    QComboBox *combo(const char *name) const
    {
        return sheet->findChild<QComboBox *>(QString::fromLatin1(name));
    }
    QString label(const char *name) const
    {
        return sheet->findChild<QLabel *>(QString::fromLatin1(name))->text();
    }

    QStringList entries(const char *name) const
    {
        QStringList texts;
        for (int i = 0; i < combo(name)->count(); ++i)
            texts << combo(name)->itemText(i);
        return texts;
    }
};

TEST_F(SheetTest, preselectsTheActiveTrackElseTheFirstUnlockedAudioTrackElseANewOne)
{
    const Track video = make::track(TrackKind::video, QStringLiteral("Video 1"));
    const Track locked = make::locked(make::track(TrackKind::audio, QStringLiteral("Locked")));
    const Track music = make::track(TrackKind::audio, QStringLiteral("Music"));
    const Track voice = make::track(TrackKind::audio, QStringLiteral("Voice"));
    struct Row
    {
        QList<Track> tracks;
        QUuid active;
        QStringList entries;
        QString chosen;
    };
    // The video and the locked track are not offered, even when active: with locked.id active the
    // choice falls to Music, the first audio track left.
    const Row rows[] = {
        {{video, locked, music, voice}, voice.id, {"Music", "Voice", "New audio track"}, "Voice"},
        {{video, locked, music, voice}, locked.id, {"Music", "Voice", "New audio track"}, "Music"},
        {{video, locked, music, voice}, video.id, {"Music", "Voice", "New audio track"}, "Music"},
        {{video, locked}, video.id, {"New audio track"}, "New audio track"},
    };
    for (const Row &row : rows) {
        open(make::project(row.tracks));
        // Set before the sheet is built, because the test checks what is chosen on opening.
        state.activeTrack.set(row.active);
        openSheet();
        EXPECT_EQ(entries("RecordTo"), row.entries);
        EXPECT_EQ(combo("RecordTo")->currentText(), row.chosen);
        // A new track does not exist yet, so that choice has no target.
        EXPECT_EQ(sheet->target().has_value(), row.chosen != QLatin1String("New audio track"));
    }
}

TEST_F(SheetTest, aStoredMicrophoneThatIsGoneShowsNotConnectedWithTheOrangeNote)
{
    recordingState(state).voiceoverInputUID.set(QStringLiteral("alsa_input.usb-Gone-00.mono"));
    openSheet();
    // The stored name matches no input, so a fourth row stands for it; picking another input
    // removes that row.
    EXPECT_EQ(entries("Microphone"),
              QStringList({"System default", "Test input: 440 Hz tone", "Test input: mic-silence-44k.wav",
                           "Not connected"}));
    EXPECT_EQ(combo("Microphone")->currentText(), QStringLiteral("Not connected"));
    // The default row names the input that records instead.
    EXPECT_EQ(combo("Microphone")->itemData(0, kit::popUpSubtitleRole).toString(),
              QStringLiteral("Test input: 440 Hz tone"));
    EXPECT_EQ(label("Note"),
              QStringLiteral("That microphone is not connected; the system default records instead."));

    // Emitting activated stands for a user's pick; setCurrentIndex() would not emit it.
    combo("Microphone")->activated(0);
    EXPECT_EQ(recordingState(state).voiceoverInputUID(), QString());
    EXPECT_EQ(entries("Microphone").size(), 3);
    EXPECT_EQ(label("Note"),
              QStringLiteral("Recording starts after a 3-second count and runs until you stop it."));
}

TEST_F(SheetTest, theMeterFollowsANewlyPickedMicrophone)
{
    openSheet();
    const int silence = combo("Microphone")->findText(QStringLiteral("Test input: mic-silence-44k.wav"));
    combo("Microphone")->activated(silence);
    // A stopped monitor also reads level 0, so the checks below mean something only once it runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return inputMonitor(state).isRunning(); }, 20000));
    EXPECT_EQ(label("Signal"), QStringLiteral("Say something"));
    EXPECT_EQ(inputMonitor(state).level(), 0.0f);

    combo("Microphone")->activated(combo("Microphone")->findText(QStringLiteral("Test input: 440 Hz tone")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inputMonitor(state).level() > 0.4f; }, 20000));
    auto *meter = dynamic_cast<LevelMeter *>(sheet->findChild<QWidget *>(QStringLiteral("LevelMeter")));
    ASSERT_TRUE(meter);
    // The level drawn by the meter is separate from the monitor's, so it gets its own wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return meter->shownLevel() > 0.4; }, 20000));
}

TEST_F(SheetTest, escapeCancelsAndReturnRecords)
{
    openSheet();
    ASSERT_TRUE(QTest::qWaitFor([&] { return inputMonitor(state).isRunning(); }, 20000));
    QTest::keyClick(sheet.get(), Qt::Key_Escape);
    EXPECT_FALSE(recordingState(state).recordPrompt());
    EXPECT_FALSE(inputMonitor(state).isRunning());
    EXPECT_EQ(inputMonitor(state).level(), 0.0f);
    EXPECT_FALSE(recordingState(state).countdownTask);

    // A step of one minute holds the count at 3 during the checks. The test then cancels it, so no
    // count is left running.
    recordingState(state).countdownStep = std::chrono::milliseconds(60000);
    openSheet();
    const std::optional<QUuid> target = sheet->target();
    QTest::keyClick(sheet.get(), Qt::Key_Return);
    EXPECT_FALSE(recordingState(state).recordPrompt());
    EXPECT_FALSE(inputMonitor(state).isRunning());
    EXPECT_EQ(recordingState(state).recordingTrackID(), target);
    EXPECT_EQ(recordingState(state).countdown(), 3);
    cancelCountdown(state);
}

TEST_F(SheetTest, aRefusedPermissionLeavesTheMeterSilent)
{
    // The answer has to be in place before the sheet opens, since opening is what starts the
    // monitor.
    voiceoverRecorder(state).setPermission([]() -> QCoro::Task<bool> { co_return false; });
    openSheet();
    EXPECT_FALSE(inputMonitor(state).isRunning());
    EXPECT_EQ(label("Signal"), QStringLiteral("No signal"));
}

} // namespace
