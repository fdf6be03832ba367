/*
 * Carries a voiceover from the record button to a clip on the timeline. startRecording settles the
 * track and detaches a coroutine that waits for the permission, a timer then counts down, and its
 * last tick begins the take; stopRecording clears the live values and passes the recorded file to
 * placeTake. The steps share RecordingState, where `countdownTask` marks a count-in and
 * `recordingStart` a running take. Code that resumes after a wait first checks that the editor
 * state still exists, and the count-in also checks that it is still the current one.
 */
#include "RecordingCommands.h"

#include "RecordingState.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SelectionState.h"
#include "editor/state/StatePointer.h"
#include "media/ImportMediaCommand.h"
#include "media/Preview.h"
#include "model/project/TimelineTolerances.h"
#include "platform/process/Async.h"
#include "viewer/AudioInputs.h"
#include "viewer/InputMonitor.h"
#include "viewer/PlayerController.h"
#include "viewer/VoiceoverRecorder.h"

#include <QDir>
#include <QTimer>

namespace {

// How close to its end the playhead counts as at the end, so the preview runs on freely.
constexpr double kEndTolerance = 0.005;

// False as well for an id the project does not hold, so a target that has been deleted leads to a
// new track.
bool isRecordable(const Project &project, const std::optional<QUuid> &trackID)
{
    if (!trackID)
        return false;
    const std::optional<qsizetype> index = project.trackIndex(*trackID);
    return index && project.tracks[*index].kind == TrackKind::audio && !project.tracks[*index].isLocked;
}

// Edits a copy of the project and commits it as one step. The number counts the audio tracks with
// the new one included: with two already there, the name is "Voiceover 3".
QUuid addVoiceoverTrack(AppState &state)
{
    Project next = documentState(state).project();
    const QUuid id = next.addTrack(TrackKind::audio);
    Track &track = next.tracks[*next.trackIndex(id)];
    track.name = QStringLiteral("Voiceover %1").arg(next.audioTracks().size());
    track.ducks = false;
    track.normalize();
    documentState(state).commitEdit(next, QStringLiteral("Add Voiceover Track"));
    return id;
}

void pausePlayback(AppState &state)
{
    preview(state).player.stopFreeRun();
    preview(state).player.pause();
}

void receiveLevels(AppState &state, float peak, const QList<float> &bins)
{
    // A level queued before the stop can land after it; without this test it would refill the
    // values stopRecording has just cleared.
    if (!recordingState(state).recordingStart())
        return;
    recordingState(state).recordingLevel.set(smoothedLevel(recordingState(state).recordingLevel(), peak));
    if (!bins.isEmpty())
        recordingState(state).recordingPeaks.update([&](QList<float> &peaks) { peaks.append(bins); });
}

// Muted, so that the project's own sound does not reach the microphone through the speakers. With
// a duration of 10 s the playhead counts as at the end from 9.995 s; an empty timeline does not
// count as at its end, and there `built()` alone decides.
void startPreview(AppState &state)
{
    PlayerController &player = preview(state).player;
    player.setMuted(true);
    const bool atEnd = player.duration() > 0 && player.currentTime() >= player.duration() - kEndTolerance;
    if (!preview(state).built() || atEnd)
        player.play(true, true);
    else
        player.play(false, false);
}

void beginTake(AppState &state)
{
    recordingState(state).recordingPeaks.set({});
    recordingState(state).recordingLevel.set(0.0f);
    recordingState(state).recordingDeviceName.set(voiceoverDeviceName(state));
    StatePointer self(&state);
    // Set before the recorder starts, so that no early level is missed, and taken away again if
    // the start fails. The callback holds a StatePointer because it may be called when the state
    // is gone.
    voiceoverRecorder(state).onLevel = [self](float peak, const QList<float> &bins) {
        if (self)
            receiveLevels(*self, peak, bins);
    };
    const Result<QString> started = voiceoverRecorder(state).start(recordingState(state).voiceoverInputUID());
    if (!started) {
        voiceoverRecorder(state).onLevel = nullptr;
        showRefusal(state, started.error());
        return;
    }
    // Set only once the recorder runs, so a failed start never looks like a take. From here levels
    // are accepted, and `onReachedEnd` restarts the player for as long as this value is present.
    recordingState(state).recordingStart.set(preview(state).player.currentTime());
    // The take runs the playhead on past the end of the timeline, until it stops.
    preview(state).player.onReachedEnd = [self] {
        if (self && recordingState(*self).recordingStart())
            preview(*self).player.play(true, true);
    };
    startPreview(state);
}

void stopCountdownTimer(AppState &state)
{
    if (QTimer *timer = recordingState(state).countdownTimer) {
        timer->stop();
        // The last tick gets here from inside the timer's own timeout signal, so the timer must
        // not be deleted on the spot; deleteLater waits for the event loop.
        timer->deleteLater();
    }
    recordingState(state).countdownTimer = nullptr;
}

// One precise tick a second: 3, 2, 1, then the take.
void tickCountdown(AppState &state)
{
    // From 3, the ticks give 2, 1 and 0, and the 0 begins the take, three steps after the count
    // started. A tick that finds no countdown is treated as the last one.
    const qint64 left = recordingState(state).countdown().value_or(1) - 1;
    if (left >= 1) {
        recordingState(state).countdown.set(left);
        return;
    }
    // The count-in is cleared before the take begins; toggleRecording tests for it first, and
    // would otherwise cancel a count-in where it should stop the take.
    stopCountdownTimer(state);
    recordingState(state).countdown.set(std::nullopt);
    recordingState(state).countdownTask.reset();
    beginTake(state);
}

void startCountdown(AppState &state)
{
    pausePlayback(state);
    selectionState(state).select(std::nullopt);
    // The document state is both the timer's parent and the connection's context, so the tick,
    // which holds a plain reference to the state, cannot fire once the document state is
    // destroyed.
    auto *timer = new QTimer(&documentState(state));
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(recordingState(state).countdownStep);
    QObject::connect(timer, &QTimer::timeout, &documentState(state), [&state] { tickCountdown(state); });
    recordingState(state).countdownTimer = timer;
    recordingState(state).countdown.set(3);
    timer->start();
}

QCoro::Task<> askThenCount(AppState &state, quint64 task)
{
    StatePointer self(&state);
    const bool granted = co_await voiceoverRecorder(state).requestPermission();
    // While the question was open the count-in may have been cancelled, which leaves no task, or
    // replaced, which leaves another number. If task 1 is cancelled and task 2 started, the answer
    // to 1 ends here and only 2 goes on to count.
    if (!self || recordingState(state).countdownTask != task)
        co_return;
    if (!granted) {
        recordingState(state).countdownTask.reset();
        showRefusal(state, Error {VoiceoverRecorder::permissionDeniedMessage});
        co_return;
    }
    startCountdown(state);
}

QString keptAt(const QString &file)
{
    return QStringLiteral("The voiceover was kept at %1.").arg(QDir::toNativeSeparators(file));
}

// What the placement of a take says when it ends: nothing, or the take's own problem.
Result<void> takeOutcome(const VoiceoverRecorder::Take &take)
{
    if (take.problem)
        return *take.problem;
    return {};
}

// Lays the take over its track, reading the project as it is once the media is ready; the
// sentence it returns names the file when the take could not be placed.
QCoro::Task<Result<void>> placeTake(AppState &state, VoiceoverRecorder::Take take, double start,
                                    QUuid trackID)
{
    StatePointer self(&state);
    // Never within the caller: a reset stops the take and then replaces the project, and the
    // take must meet the project as it is after that.
    co_await Async::delay(std::chrono::milliseconds(0));
    // `state` is a plain reference, so it may be used after a wait only when this test has passed;
    // the same holds after the import below.
    if (!self)
        co_return Result<void> {};
    QCoro::Task<Result<MediaAsset>> loading
        = loadMedia(state, QUrl::fromLocalFile(take.file), KnownFile::loadedAgain);
    const Result<MediaAsset> asset = co_await std::move(loading);
    if (!self)
        co_return Result<void> {};
    if (!asset)
        co_return Error {asset.error().message + QLatin1Char(' ') + keptAt(take.file), asset.error().detail};
    // So short a take is not placed, but a problem it met is still reported.
    if (asset->duration < kShortestPiece)
        co_return takeOutcome(take);
    // A copy made before the import would, once committed, undo the edits made in the meantime.
    // From here to the commit nothing waits, so no edit can come between.
    Project next = documentState(state).project();
    const std::optional<qsizetype> track = next.trackIndex(trackID);
    if (!track)
        co_return Error {QStringLiteral("The voiceover's track is no longer in the project, so "
                                        "the take was not placed. ")
                         + keptAt(take.file)};
    next.assets.insert(asset->id, *asset);
    Clip clip;
    clip.id = QUuid::createUuid();
    clip.assetID = asset->id;
    clip.timelineStart = start;
    clip.sourceEnd = asset->duration;
    next.tracks[*track].overwrite(clip);
    next.clampAudioToTimeline();
    documentState(state).commitEdit(next, QStringLiteral("Record Voiceover"), start);
    // The shown playhead follows the player only on its ticks, which stop with playback.
    preview(state).seek(start);
    selectionState(state).select(clip.id);
    co_return takeOutcome(take);
}

} // namespace

void toggleRecording(AppState &state)
{
    // Both values are tested because `countdown` is still empty while the permission is being
    // asked.
    if (recordingState(state).countdown() || recordingState(state).countdownTask) {
        cancelCountdown(state);
        return;
    }
    if (recordingState(state).recordingStart()) {
        stopRecording(state);
        return;
    }
    recordingState(state).recordPrompt.set(true);
}

void startRecording(AppState &state, const std::optional<QUuid> &target)
{
    // An earlier count-in ends first, timer included; otherwise two timers would count down the
    // same value.
    cancelCountdown(state);
    recordingState(state).recordPrompt.set(false);
    const QUuid trackID
        = isRecordable(documentState(state).project(), target) ? *target : addVoiceoverTrack(state);
    // Stays set when the count-in is cancelled or refused, so it does not show that a take is
    // running; `recordingStart` does.
    recordingState(state).recordingTrackID.set(trackID);
    selectionState(state).activeTrack.set(trackID);
    // The counter only goes up and cancelling leaves it alone, so a late answer cannot match a
    // newer count-in.
    const quint64 task = ++recordingState(state).countdownTasks;
    recordingState(state).countdownTask = task;
    Async::detach(askThenCount(state, task));
}

// Does no harm when nothing is counting. Resetting the task is what makes a permission answer
// still on its way count for nothing.
void cancelCountdown(AppState &state)
{
    stopCountdownTimer(state);
    recordingState(state).countdownTask.reset();
    recordingState(state).countdown.set(std::nullopt);
}

void stopRecording(AppState &state)
{
    // Copied before the fields are cleared below; the placement carries these copies, so a new
    // take can set the fields again meanwhile.
    const std::optional<double> start = recordingState(state).recordingStart();
    const std::optional<QUuid> trackID = recordingState(state).recordingTrackID();
    if (!start || !trackID)
        return;
    // Removed before playback is paused, so that reaching the end can no longer start the player
    // again.
    preview(state).player.onReachedEnd = nullptr;
    pausePlayback(state);
    preview(state).player.setMuted(false);
    recordingState(state).recordingStart.set(std::nullopt);
    recordingState(state).recordingTrackID.set(std::nullopt);
    recordingState(state).recordingLevel.set(0.0f);
    recordingState(state).recordingPeaks.set({});
    voiceoverRecorder(state).onLevel = nullptr;
    std::optional<VoiceoverRecorder::Take> take = voiceoverRecorder(state).stop();
    if (take)
        showRefusalWhenDone(state, placeTake(state, std::move(*take), *start, *trackID));
}

QString voiceoverDeviceName(const AppState &state)
{
    if (const std::optional<AudioInputDevice> chosen
        = AudioInputs::device(recordingState(state).voiceoverInputUID()))
        return chosen->name;
    if (const std::optional<AudioInputDevice> fallback = AudioInputs::defaultDevice())
        return fallback->name;
    return QStringLiteral("the default microphone");
}

// stopRecording returns with the placement still pending, and it goes on from the event loop after
// the reset. If the new project lacks the take's track, the message names the kept file.
void endRecordingAtReset(AppState &state)
{
    cancelCountdown(state);
    if (recordingState(state).recordingStart())
        stopRecording(state);
}
