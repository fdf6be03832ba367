/*
 * Runs the voiceover commands against a whole editor state, with a generated tone as the
 * microphone, from the record sheet through the count-in and the take to the clip on the timeline.
 * Starting picks or makes a track, asks for permission, counts down, then records while the
 * playhead runs. Stopping is asynchronous: the media has to load before the take is placed or
 * refused. The tests therefore wait on observable state with generous time limits instead of
 * sleeping. Errors, cancelling and a project reset each check what is left behind.
 */
#include "recording/RecordingCommands.h"

#include "editor/EditorMedia.h"
#include "editor/EditorUnits.h"
#include "editor/StateWith.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/AppState.h"
#include "editor/state/TestRun.h"
#include "fixtures/EditorFixture.h"
#include "fixtures/LoadedMedia.h"
#include "fixtures/ScopedVariable.h"
#include "media/AssetServices.h"
#include "media/MediaServices.h"
#include "media/MediaUnits.h"
#include "media/Preview.h"
#include "platform/preferences/AppDefaults.h"
#include "platform/sound/TestSoundInput.h"
#include "recording/RecordingState.h"
#include "recording/RecordingUnits.h"
#include "render/media/AssetStore.h"
#include "viewer/AudioInputs.h"
#include "viewer/PlayerController.h"
#include "viewer/VoiceoverRecorder.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <QPromise>
#include <QTest>

#include <functional>

namespace {

using namespace std::chrono_literals;

// The recorder's level peaks, one for each 20 ms of the take.
constexpr int kPeaksPerSecond = 50;

// A permission check that says no without suspending, so the refusal can be tested right after the
// start call.
QCoro::Task<bool> refused()
{
    co_return false;
}

// As in the program, a project reset ends the voiceover.
struct ResetEndsRecording : ProgramPort
{
    void endRecording(AppState &state) override { endRecordingAtReset(state); }
};

// Owns the editor state together with the ports it is built on.
class VoiceoverSession
{
public:
    AppState &state() { return m_owned.state(); }

private:
    // The media services and the program port are passed into m_owned's ports, so they have to be
    // declared before it and outlive it.
    MediaServices m_media;
    ResetEndsRecording m_program;
    StateWith<EditorUnits, MediaUnits, RecordingUnits> m_owned {
        EditorPorts {m_media, EditorPorts::none().workspace, m_program}};
};

// The editor with the tone as its microphone and a count-in of three short steps.
struct Voiceover : EditorTestOf<VoiceoverSession>
{
    // Set for the whole life of the fixture; a test that needs other inputs lays a second
    // ScopedVariable over it.
    fixtures::ScopedVariable input {TestSoundInput::variable, "tone"};
    // The count-in numbers in the order they were shown.
    QList<qint64> counted;

    Voiceover()
    {
        recordingState(state).countdownStep = 5ms;
        // The change to no countdown is skipped, so a full count-in leaves 3, 2, 1 and nothing
        // after it.
        QObject::connect(&recordingState(state).countdown, &ObservedSignals::changed, [this] {
            if (recordingState(state).countdown())
                counted << *recordingState(state).countdown();
        });
    }

    // Waits until the take holds more than `seconds` of sound: the recorder writes each buffer to
    // its file before it sends that buffer's 20 ms peaks. The playhead runs on a clock of its own,
    // which the take trails by the buffers captured but not yet delivered.
    bool waitForTakeLongerThan(double seconds)
    {
        // Each peak stands for 20 ms, so 0.2 s asks for more than 10 peaks, that is, at least 11.
        return QTest::qWaitFor(
            [&] { return recordingState(state).recordingPeaks().size() > seconds * kPeaksPerSecond; }, 20000);
    }

    // Stops the take and waits until its media is loaded, which is when it is placed or not.
    bool stopAndLoad()
    {
        // Counted before the stop, so that a load which finishes quickly is still noticed. An
        // error ends the wait too and also gives true, so callers that care must check
        // errorMessage().
        const qsizetype loaded = assets(state).loaded().size();
        stopRecording(state);
        return QTest::qWaitFor([&] { return assets(state).loaded().size() > loaded || state.errorMessage(); },
                               20000);
    }

    // Stops the take and waits until it is placed or reported.
    void stopAndPlace()
    {
        stopRecording(state);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // The undo name tells that the take was placed. It would match at once if the
                // newest step already bore this name, so this suits the first take on a history.
                return undo().undoActionName() == QLatin1String("Record Voiceover") || state.errorMessage();
            },
            20000));
        // An ASSERT returns from this helper alone, which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_FALSE(state.errorMessage()) << qPrintable(*state.errorMessage());
    }

    // A take on an empty audio track beside 0.3 s of movie, begun once the preview is built.
    void startTakeOverAShortMovie()
    {
        const MediaAsset movie = importFixture(state, QStringLiteral("portrait.mp4"));
        const Track video
            = make::track(TrackKind::video, QStringLiteral("Video"), {make::clip(movie.id, 0, 0.3)});
        const Track voice = make::track(TrackKind::audio);
        open(make::project({video, voice}, {movie}), true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return preview(state).built().has_value(); }, 20000));
        // The track exists and is neither locked nor video, so the take goes there and no track is
        // added.
        startRecording(state, voice.id);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return recordingState(state).recordingStart().has_value(); }, 20000));
    }

    // Null when the clip is in no track. The pointer leads into the project's own lists, so use it
    // before the next edit.
    const Clip *clipOf(const QUuid &clipID) const
    {
        const std::optional<Project::ClipLocation> at = state.project().locate(clipID);
        return at ? &state.project().tracks[at->track].clips[at->clip] : nullptr;
    }
};

// The record command opens the sheet, and so does a view that raises the prompt itself; either
// way the sheet meets the inputs as they are now, not a list left from before.
TEST_F(Voiceover, theSheetOpensWithAFreshInputListWhateverRaisesIt)
{
    // Each entry is one way to raise the sheet, with a label for failure messages.
    const std::pair<const char *, std::function<void()>> roads[] = {
        {"the record command", [&] { toggleRecording(state); }},
        {"the prompt", [&] { recordingState(state).recordPrompt.set(true); }},
    };
    for (const auto &[road, raise] : roads) {
        // With the sheet closed and the list emptied, a filled list can only come from the raise
        // that follows.
        recordingState(state).recordPrompt.set(false);
        recordingState(state).audioInputs.set({});
        raise();
        EXPECT_TRUE(recordingState(state).recordPrompt()) << road;
        EXPECT_EQ(recordingState(state).audioInputs(), AudioInputs::list()) << road;
        // Guards the call to first() below, which needs an entry.
        ASSERT_FALSE(recordingState(state).audioInputs().isEmpty()) << road;
        EXPECT_EQ(recordingState(state).audioInputs().first().name, QStringLiteral("Test input: 440 Hz tone"))
            << road;
    }
}

TEST_F(Voiceover, aTakeOnANewTrackLandsAtItsStartAsItsOwnStep)
{
    toggleRecording(state);
    // Without a target track the command makes one, and the checks up to the first wait show that
    // this happens before the count-in ends.
    startRecording(state, std::nullopt);
    EXPECT_FALSE(recordingState(state).recordPrompt());
    // A copy, because the project changes when the take is placed and the id is compared before
    // that.
    const Track made = state.project().tracks.last();
    EXPECT_EQ(made.name, QStringLiteral("Voiceover 2"));
    EXPECT_EQ(made.kind, TrackKind::audio);
    EXPECT_FALSE(made.ducks);
    EXPECT_EQ(recordingState(state).recordingTrackID(), made.id);
    EXPECT_EQ(state.activeTrack(), made.id);

    // The start time appears once the count-in is over and recording has begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recordingState(state).recordingStart().has_value(); }, 20000));
    EXPECT_EQ(counted, QList<qint64>({3, 2, 1}));
    EXPECT_FALSE(recordingState(state).countdown());
    EXPECT_EQ(recordingState(state).recordingDeviceName(), QStringLiteral("Test input: 440 Hz tone"));
    EXPECT_TRUE(preview(state).player.isMuted());
    EXPECT_TRUE(preview(state).player.isPlaying());
    ASSERT_TRUE(waitForTakeLongerThan(0.2));
    EXPECT_GT(recordingState(state).recordingLevel(), 0.4f);
    // The playhead must have left 0 before the stop, or the later check that it returned to 0.0
    // would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview(state).player.currentTime() > 0.1; }, 20000));

    ASSERT_NO_FATAL_FAILURE(stopAndPlace());
    EXPECT_FALSE(preview(state).player.isMuted());
    EXPECT_FALSE(recordingState(state).recordingStart());
    EXPECT_TRUE(recordingState(state).recordingPeaks().isEmpty());
    EXPECT_EQ(recordingState(state).recordingLevel(), 0.0f);
    const Track &track = state.project().tracks.last();
    ASSERT_EQ(track.clips.size(), 1);
    const Clip &take = track.clips.first();
    EXPECT_EQ(take.timelineStart, 0.0);
    // More than ten peaks of 20 ms had arrived before the stop, so the clip covers at least 0.2 s.
    EXPECT_GE((take.end() - take.timelineStart), 0.2);
    EXPECT_EQ(state.selection(), take.id);
    EXPECT_EQ(preview(state).currentTime(), 0.0);
    // The newest step comes first. The track was added when recording began and the clip when it
    // ended, so they are undone one by one: first the clip goes and the track stays, then the
    // track goes, leaving the one audio track the project began with.
    EXPECT_EQ(steps(), QStringList({"Record Voiceover", "Add Voiceover Track"}));
    undo().undo();
    EXPECT_TRUE(state.project().tracks.last().clips.isEmpty());
    undo().undo();
    EXPECT_EQ(state.project().audioTracks().size(), 1);
}

TEST_F(Voiceover, aTakeCutsWhatItCoversOnAChosenTrack)
{
    const Track music = make::track(TrackKind::audio, QStringLiteral("Music"), {make::clip(0, 10)});
    open(make::project({make::track(TrackKind::video), music}));
    // The take begins at the playhead, so this sets where the music is cut.
    preview(state).seek(2.0);
    startRecording(state, music.id);
    EXPECT_EQ(state.project().tracks.size(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recordingState(state).recordingStart().has_value(); }, 20000));
    EXPECT_EQ(*recordingState(state).recordingStart(), 2.0);
    ASSERT_TRUE(waitForTakeLongerThan(0.2));
    ASSERT_NO_FATAL_FAILURE(stopAndPlace());
    const ClipList &clips = state.project().tracks[1].clips;
    // The music ran from 0 to 10. The take splits it into 0 to 2, the take itself, and a rest that
    // begins where the take ends.
    ASSERT_EQ(clips.size(), 3);
    const Clip *take = clipOf(*state.selection());
    ASSERT_TRUE(take);
    EXPECT_EQ(clips[0].end(), 2.0);
    EXPECT_EQ(clips[1].id, take->id);
    EXPECT_EQ(take->timelineStart, 2.0);
    EXPECT_DOUBLE_EQ(clips[2].timelineStart, take->end());
    EXPECT_NEAR(preview(state).currentTime(), 2.0, 0.01);
    // Cutting the music and placing the take form a single step, so one undo restores both.
    EXPECT_EQ(steps(), QStringList({"Record Voiceover"}));
}

TEST_F(Voiceover, aTakeRunsThePlayheadOnPastTheEndOfTheTimeline)
{
    ASSERT_NO_FATAL_FAILURE(startTakeOverAShortMovie());
    // The timeline is 0.3 s long, so 0.6 is well beyond its end, where ordinary playback would
    // have nothing left to show.
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview(state).player.currentTime() > 0.6; }, 20000));
    EXPECT_TRUE(preview(state).player.isPlaying());
    ASSERT_TRUE(waitForTakeLongerThan(0.3));
    ASSERT_NO_FATAL_FAILURE(stopAndPlace());
    EXPECT_GT(clipOf(*state.selection())->end(), 0.3) << "the take lasts past the timeline's end";
}

// A build that lands during the take (the black filler, loaded after the window shows, or an edit
// of the timing) must not stop the playhead it runs past the end.
TEST_F(Voiceover, aBuildLandingPastTheEndKeepsThePlayheadRunning)
{
    ASSERT_NO_FATAL_FAILURE(startTakeOverAShortMovie());
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview(state).player.isRunning(); }, 20000));
    // A new filler followed by a rebuild makes a fresh build arrive while the take is running.
    assets(state).setFiller(loadedmedia::filler());
    state.ports().media.rebuildPreview(state);
    // The wait below measures progress from here, so a playhead that stopped or was held by the
    // new build would time out.
    const double rebuiltAt = preview(state).player.currentTime();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return preview(state).player.currentTime() > rebuiltAt + 0.2; }, 20000));
    EXPECT_TRUE(preview(state).isPlaying());
    // Half a second of sound from the start of a 0.3 s timeline makes sure that the clip reaches
    // past the end.
    ASSERT_TRUE(waitForTakeLongerThan(0.5));
    ASSERT_NO_FATAL_FAILURE(stopAndPlace());
    EXPECT_GT(clipOf(*state.selection())->end(), 0.5) << "the take lies whole past the timeline's end";
}

TEST_F(Voiceover, lockedAndVideoTargetsGetANewTrack)
{
    const Track video = make::track(TrackKind::video);
    const Track locked = make::locked(make::track(TrackKind::audio));
    // Three targets that cannot take sound: a video track, a locked audio track, and an id that
    // belongs to no track.
    for (const QUuid &target : {video.id, locked.id, QUuid::createUuid()}) {
        // The project is opened afresh for each target, so the expected count is two tracks plus
        // the new one.
        open(make::project({video, locked}));
        startRecording(state, target);
        // Ends the count-in at once, so that none is still running when the next project opens.
        cancelCountdown(state);
        EXPECT_EQ(state.project().tracks.size(), 3);
        EXPECT_EQ(state.project().tracks.last().name, QStringLiteral("Voiceover 2"));
    }
}

TEST_F(Voiceover, theCommandDuringTheCountInCancelsIt)
{
    // A longer step than the fixture's keeps the count at 3 while the command is given again.
    recordingState(state).countdownStep = 200ms;
    startRecording(state, std::nullopt);
    ASSERT_EQ(recordingState(state).countdown(), 3);
    toggleRecording(state);
    EXPECT_FALSE(recordingState(state).countdown());
    EXPECT_FALSE(recordingState(state).countdownTask);
    // During a count-in the command cancels and must not open the sheet as it does when idle.
    EXPECT_FALSE(recordingState(state).recordPrompt());

    // A count-in begun next runs whole, undisturbed by the one cancelled.
    counted.clear();
    recordingState(state).countdownStep = 5ms;
    // The track made by the cancelled start is still the recording track, so it is used again.
    startRecording(state, recordingState(state).recordingTrackID());
    ASSERT_TRUE(QTest::qWaitFor([&] { return recordingState(state).recordingStart().has_value(); }, 20000));
    EXPECT_EQ(counted, QList<qint64>({3, 2, 1}));
    // Ends the running take before the fixture goes away; it may be too short to be placed, so
    // only the end of loading is awaited.
    EXPECT_TRUE(stopAndLoad());
}

TEST_F(Voiceover, aRefusedMicrophoneSaysSoAndKeepsTheNewTrack)
{
    voiceoverRecorder(state).setPermission(refused);
    startRecording(state, std::nullopt);
    // No wait is needed, as the refusal comes back without suspending.
    EXPECT_EQ(state.errorMessage(),
              QStringLiteral("Microphone access was denied. Enable it in the desktop's sound settings."));
    EXPECT_FALSE(recordingState(state).countdown());
    EXPECT_FALSE(recordingState(state).countdownTask);
    EXPECT_EQ(state.project().tracks.last().name, QStringLiteral("Voiceover 2"));
    // The track was added before the permission was asked, and a refusal does not take it back. It
    // remains a step the user can undo.
    EXPECT_EQ(steps(), QStringList({"Add Voiceover Track"}));
}

TEST_F(Voiceover, theCommandWhileThePermissionIsAskedCancelsTheCountIn)
{
    // Holds the permission open until the test answers, so that the cancel falls in between.
    QPromise<bool> answer;
    answer.start();
    bool answered = false;
    // `answered` is set after the wait on the future, which tells the test that the question
    // really was resumed.
    voiceoverRecorder(state).setPermission([future = answer.future(), &answered]() -> QCoro::Task<bool> {
        const bool granted = co_await future;
        answered = true;
        co_return granted;
    });
    startRecording(state, std::nullopt);
    // The task already exists while permission is pending, though no number has been shown.
    EXPECT_TRUE(recordingState(state).countdownTask);
    toggleRecording(state);
    EXPECT_FALSE(recordingState(state).recordPrompt());
    EXPECT_FALSE(recordingState(state).countdownTask);
    // The grant comes after the cancel and must not start a count-in or a take.
    answer.addResult(true);
    answer.finish();
    // Checking earlier would pass even if the late grant were about to start something.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 20000));
    EXPECT_TRUE(counted.isEmpty());
    EXPECT_FALSE(recordingState(state).recordingStart());
}

TEST_F(Voiceover, noMicrophoneSaysSoAndRecordsNothing)
{
    // Removes the tone set by the fixture for this test; the earlier value returns at the end of
    // the scope.
    const fixtures::ScopedVariable noInput(TestSoundInput::variable, std::nullopt);
    if (!AudioInputs::list().isEmpty())
        GTEST_SKIP() << "this machine has a real microphone";
    startRecording(state, std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.errorMessage().has_value(); }, 20000));
    EXPECT_EQ(state.errorMessage(), QStringLiteral("No microphone input is available."));
    EXPECT_FALSE(recordingState(state).recordingStart());
    // The preview is muted during a take, so a start that fails must not leave it silent.
    EXPECT_FALSE(preview(state).player.isMuted());
    EXPECT_EQ(voiceoverDeviceName(state), QStringLiteral("the default microphone"));
}

TEST_F(Voiceover, aTakeUnderATenthOfASecondChangesNothing)
{
    startRecording(state, std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recordingState(state).recordingStart().has_value(); }, 20000));
    // Taken after the start, so it includes the newly made track; what must stay unchanged is
    // everything from here on.
    const Project before = state.project();
    // Stopped as soon as recording began, so the take is too short to become a clip. Its media is
    // still loaded, which is what the wait sees.
    ASSERT_TRUE(stopAndLoad());
    EXPECT_EQ(state.project(), before);
    EXPECT_FALSE(state.errorMessage());
}

TEST_F(Voiceover, aResetDuringATakeKeepsTheFileAndSaysWhere)
{
    startRecording(state, std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recordingState(state).recordingStart().has_value(); }, 20000));
    // Long enough to be worth keeping, unlike a take under a tenth of a second.
    ASSERT_TRUE(waitForTakeLongerThan(0.2));
    // The reset reaches the recorder through ResetEndsRecording, and the track the take was meant
    // for disappears with the old project.
    resetToUntitled(state);
    EXPECT_FALSE(recordingState(state).recordingStart());
    EXPECT_FALSE(voiceoverRecorder(state).isRecording());
    EXPECT_FALSE(preview(state).player.isMuted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.errorMessage().has_value(); }, 20000));
    const QString message = *state.errorMessage();
    EXPECT_TRUE(message.startsWith(QStringLiteral("The voiceover's track is no longer in the project")));
    // Takes the text after " kept at " and drops the last character, which closes the sentence:
    // from "kept at /a/take.wav." it gets /a/take.wav.
    const QString file = message.section(QStringLiteral(" kept at "), 1).chopped(1);
    EXPECT_TRUE(QFileInfo::exists(file)) << qPrintable(message);
    EXPECT_TRUE(state.project().allClips().isEmpty());
}

TEST_F(Voiceover, underTheTestRunnerTheMicrophoneChoiceIsNotStored)
{
    if (!isTesting())
        GTEST_SKIP() << "run through ctest, which sets XCTestConfigurationFilePath";
    // A value stored by an earlier run would make the last check fail for the wrong reason.
    AppDefaults::store().remove("voiceover.inputUID");
    recordingState(state).voiceoverInputUID.set("usb-mic");
    EXPECT_EQ(recordingState(state).voiceoverInputUID(), "usb-mic");
    EXPECT_FALSE(AppDefaults::store().contains("voiceover.inputUID"));
}

TEST_F(Voiceover, theDeviceNameFollowsTheChosenInputElseTheDefault)
{
    const QString file = fixtures::media(QStringLiteral("mic-tone-48k.wav"));
    // Entries are separated by a semicolon: the tone comes first and the sound file second, so
    // devices[1] is the file.
    const fixtures::ScopedVariable inputs(TestSoundInput::variable, ("tone;" + file).toUtf8());
    const QList<AudioInputDevice> devices = AudioInputs::list();
    recordingState(state).voiceoverInputUID.set(devices[1].uid);
    EXPECT_EQ(voiceoverDeviceName(state), QStringLiteral("Test input: mic-tone-48k.wav"));
    // This uid matches no input, so the name falls back to the default, here the tone.
    recordingState(state).voiceoverInputUID.set(QStringLiteral("unplugged"));
    EXPECT_EQ(voiceoverDeviceName(state), QStringLiteral("Test input: 440 Hz tone"));
}

} // namespace
