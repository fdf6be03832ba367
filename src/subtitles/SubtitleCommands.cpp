// Subtitle generation: from a video or audio track's speech to caption bars, committed as one
// undo step. The words come from the mock transcript, the transcript cache or the transcription
// service; the segmenter makes the bars; the caption style store gives a new track its look.
//
// The source track is copied when a generation starts, so the words and the bars' limit follow
// the track as it was then; the project the result goes into is read again when the words arrive.
// A result that arrives after another project was opened is dropped with a message. The editor
// state outlives the generations it starts.

#include "SubtitleCommands.h"

#include "CaptionSegmenter.h"
#include "MockTranscript.h"
#include "SubtitleServices.h"
#include "SubtitleState.h"
#include "TranscriptCache.h"
#include "TranscriptionSettings.h"
#include "account/AccountTokenStore.h"
#include "account/QuenloAccountNeeded.h"
#include "account/QuenloError.h"
#include "editor/commands/SettingsOpener.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SelectionState.h"
#include "editor/state/StatePointer.h"
#include "media/AssetServices.h"
#include "media/ImportCommands.h"
#include "media/StyleStores.h"
#include "model/Try.h"
#include "model/json/IDKey.h"
#include "model/json/Uuid.h"
#include "platform/process/Async.h"
#include "render/composition/CompositionBuilder.h"
#include "render/export/Exporter.h"
#include "render/media/AssetStore.h"
#include "styles/StyleStore.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>

namespace {

const QString kNoSource
    = QStringLiteral("Subtitles need a clip with sound. Drop a video or audio clip first, then "
                     "Subtitles turns its speech into caption bars.");
const QString kSignIn
    = QStringLiteral("Sign in to your Quenlo account in Settings (Ctrl+,) to transcribe subtitles.");
const QString kOtherProject
    = QStringLiteral("The subtitles were not added: another project was opened while they "
                     "were being made.");
const QString kExtracting = QStringLiteral("Extracting audio…");
const QString kTranscribing = QStringLiteral("Transcribing…");

bool mockTranscript()
{
    return qEnvironmentVariableIsSet("VISTREL_MOCK_TRANSCRIPT");
}

// The window's alert for a refusal of the subtitle commands. Two sentences offer the way out as
// the alert's button: a missing source opens the media import; a missing sign-in opens the account
// tab of Settings that the sentence names, where the sign-in starts.
void alert(AppState &state, const Error &refusal)
{
    StatePointer self(&state);
    std::optional<ErrorAction> action;
    if (refusal.message == kNoSource)
        action = ErrorAction {QStringLiteral("Import Media…"), [self] {
                                  if (self)
                                      importMediaPanel(*self);
                              }};
    else if (refusal.message == kSignIn)
        action = ErrorAction {QStringLiteral("Sign In…"), [self] {
                                  if (self)
                                      openSettings(*self, SettingsTab::account);
                              }};
    showRefusal(state, refusal, std::move(action));
}

QCoro::Task<> generateShowingRefusal(StatePointer state, QUuid sourceID, std::optional<QUuid> replacing)
{
    const Result<void> generated = co_await generateSubtitles(*state, sourceID, replacing);
    if (state && !generated)
        alert(*state, generated.error());
}

// Projects carry no identity of their own, but their tracks do: a project opened or created since
// shares none of the tracks (their ids are new). Its location is no help, since saving a new
// project during a generation gives it one.
struct ProjectOrigin
{
    IDSet trackIDs;

    static ProjectOrigin of(const Project &project)
    {
        ProjectOrigin origin;
        for (const Track &track : project.tracks)
            origin.trackIDs.insert(track.id);
        return origin;
    }

    bool holds(const Project &project) const
    {
        return std::any_of(project.tracks.begin(), project.tracks.end(),
                           [&](const Track &track) { return trackIDs.contains(track.id); });
    }
};

struct Generated
{
    Project project;
    QString actionName;
    QUuid trackID;
};

// Replaces the target's words and bars, keeping its name, flags, style and placement; without a
// target that holds subtitles, adds a new subtitles track at the top in the default caption style.
Generated withSubtitles(Project project, const std::optional<QUuid> &target, const QList<CaptionWord> &words,
                        const QList<CaptionBar> &bars, const CaptionStyle &defaultStyle)
{
    if (Track *track = target ? project.track(*target) : nullptr; track && track->subtitles) {
        track->subtitles->words = words;
        track->subtitles->bars = bars;
        return {project, QStringLiteral("Regenerate Subtitles"), track->id};
    }
    SubtitleData data;
    data.styleID = defaultStyle.id;
    data.style = defaultStyle;
    data.placement = CaptionPlacement {CaptionPosition::bottom, 0.2};
    data.words = words;
    data.bars = bars;
    const QUuid trackID = project.addSubtitleTrack(data);
    return {project, QStringLiteral("Generate Subtitles"), trackID};
}

// The track alone at full, unmuted volume on a portrait canvas: what is heard is what the
// transcription gets, whatever the mix of the project says.
Project soundProject(const Project &current, Track track)
{
    track.isMuted = false;
    track.isSolo = false;
    track.volume = 1;
    track.ducks = false;
    track.isLocked = false;
    for (Clip &clip : track.clips)
        clip.volume = 1;
    Project alone;
    alone.assets = current.assets;
    alone.tracks = {track};
    alone.aspect = AspectPreset::portrait;
    return alone;
}

// The composition's sound as an M4A file, through an exporter of its own so that an export the
// user started meanwhile is neither replaced nor cancelled by it.
QCoro::Task<Result<void>> exportSound(const BuiltComposition &composition, const QString &path)
{
    Exporter exporter;
    Result<void> exported = co_await exporter.exportTo(composition, path, std::nullopt, true, {});
    co_return exported;
}

QCoro::Task<Result<QString>> trackAudioFile(AppState &state, Track track)
{
    const std::optional<BuiltComposition> built = CompositionBuilder::build(
        soundProject(documentState(state).project(), track), assets(state), CompositionBuilder::Output {});
    if (!built || built->audioTrackIDs.isEmpty())
        co_return Error {track.name + QStringLiteral(" has no sound to transcribe.")};
    const QString path = QDir(QDir::tempPath())
                             .filePath(QStringLiteral("vistrel-transcribe-") + uuidText(QUuid::createUuid())
                                       + QStringLiteral(".m4a"));
    CO_TRY(co_await exportSound(*built, path));
    co_return path;
}

} // namespace

bool isTranscribing(const AppState &state)
{
    return subtitleState(state).transcribingTrackID().has_value();
}

void generateSubtitlesPrompt(AppState &state)
{
    if (isTranscribing(state))
        return;
    const QList<Track> candidates = documentState(state).project().transcribableTracks();
    if (candidates.isEmpty())
        alert(state, Error {kNoSource});
    else if (candidates.size() == 1)
        startSubtitles(state, candidates.first().id, std::nullopt);
    else
        subtitleState(state).subtitlePrompt.set(true);
}

void regenerateSubtitles(AppState &state, const QUuid &trackID)
{
    if (isTranscribing(state))
        return;
    if (const Track *track = documentState(state).project().track(trackID); track && track->isLocked) {
        alert(state, lockedRefusal(track));
        return;
    }
    const QList<Track> candidates = documentState(state).project().transcribableTracks();
    if (candidates.isEmpty()) {
        alert(state, Error {kNoSource});
    } else if (candidates.size() == 1) {
        startSubtitles(state, candidates.first().id, trackID);
    } else {
        subtitleState(state).subtitleReplaceTarget.set(trackID);
        subtitleState(state).subtitlePrompt.set(true);
    }
}

void startSubtitles(AppState &state, const QUuid &sourceID, const std::optional<QUuid> &replacing)
{
    subtitleState(state).subtitlePrompt.set(false);
    const std::optional<QUuid> target = replacing ? replacing : subtitleState(state).subtitleReplaceTarget();
    subtitleState(state).subtitleReplaceTarget.set(std::nullopt);
    // Queued on the state itself, so a generation never starts for a state that is gone.
    QMetaObject::invokeMethod(
        &documentState(state),
        [&state, sourceID, target] { Async::detach(generateShowingRefusal(&state, sourceID, target)); },
        Qt::QueuedConnection);
}

QCoro::Task<Result<void>> generateSubtitles(AppState &state, QUuid sourceID, std::optional<QUuid> replacing)
{
    if (isTranscribing(state))
        co_return Result<void> {};
    const Track *found = documentState(state).project().track(sourceID);
    if (!found || found->kind == TrackKind::subtitles || found->kind == TrackKind::text
        || found->clips.isEmpty())
        co_return Result<void> {};
    const Track source = *found;
    if (!mockTranscript() && !AccountTokenStore::load())
        co_return Error {kSignIn};
    subtitleState(state).transcribingTrackID.set(sourceID);
    const ProjectOrigin origin = ProjectOrigin::of(documentState(state).project());

    const Result<QList<CaptionWord>> words = co_await transcribeTrack(state, source);
    Result<void> outcome;
    if (!words) {
        outcome = words.error();
    } else if (!origin.holds(documentState(state).project())) {
        outcome = Error {kOtherProject};
    } else {
        const TranscriptionSettings &settings = transcription(state);
        const QList<CaptionBar> bars
            = CaptionSegmenter::bars(*words, settings.maxWordsPerBar(), settings.maxBarDuration(),
                                     settings.pauseThreshold(), source.end());
        const Generated generated = withSubtitles(documentState(state).project(), replacing, *words, bars,
                                                  captionStyles(state).defaultStyle());
        documentState(state).commitEdit(generated.project, generated.actionName, std::nullopt, false);
        selectionState(state).activateTrack(generated.trackID);
    }
    subtitleState(state).transcribingTrackID.set(std::nullopt);
    subtitleState(state).transcriptionStatus.set(std::nullopt);
    co_return outcome;
}

QCoro::Task<Result<QList<CaptionWord>>> transcribeTrack(AppState &state, Track track)
{
    if (mockTranscript()) {
        subtitleState(state).transcriptionStatus.set(kTranscribing);
        co_return MockTranscript::words(track.end());
    }
    const QString key = TranscriptCache::key(track, documentState(state).project().assets);
    if (std::optional<QList<CaptionWord>> cached = TranscriptCache::load(key))
        co_return *cached;
    if (!AccountTokenStore::load()) {
        QuenloAccountNeeded::post();
        co_return QuenloError::notConnected().error();
    }
    subtitleState(state).transcriptionStatus.set(kExtracting);
    CO_TRY_LET(const QString file, co_await trackAudioFile(state, track));
    subtitleState(state).transcriptionStatus.set(kTranscribing);
    const DeepgramClient client = transcription(state).client();
    Result<QList<CaptionWord>> words = co_await client.transcribe(file);
    QFile::remove(file);
    if (words)
        TranscriptCache::store(*words, key);
    co_return words;
}
