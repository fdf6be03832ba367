// The one road by which files enter the timeline. Each accepted file is loaded, then either fills
// the clip the target names (after the replacement question, through ReplaceCommand.h) or is
// placed by its kind (AddClipCommand.h), and lands as one undo step. The files of one call follow each other:
// video and photos on one side, audio on the other, each starting where the previous one of its kind ended.
//
// Every file reads the project as it is once its media is ready, so edits made meanwhile stay.
// A file whose target track has gone is dropped; one whose target track is locked goes to the
// preferred track of its kind. Files still waiting when another project is opened are dropped
// with a message, since they were meant for the project the import started in. The editor state
// outlives the imports it starts.

#include "ImportCommands.h"

#include "ImportMediaCommand.h"
#include "editor/state/DocumentState.h"
#include "editor/state/ImportState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SelectionState.h"
#include "editor/state/StatePointer.h"
#include "media/clips/AddClipCommand.h"
#include "media/clips/PlaceholderCommands.h"
#include "media/clips/ReplaceCommand.h"
#include "model/Try.h"
#include "model/project/TimelineTolerances.h"
#include "platform/process/Async.h"
#include "render/media/ImportError.h"
#include "render/media/MediaImporter.h"

#include <map>

namespace {

const QString kOtherProject = QStringLiteral(
    "The imported media was not added: another project was opened while it was being loaded.");

// What the files of one call share.
struct ImportCall
{
    std::optional<DropTarget> target;
    quint64 session = 0;
    // Where the next file of a track kind starts.
    std::map<TrackKind, double> nextStart;
    // The track this call made for a target without a track, by kind.
    std::map<TrackKind, QUuid> madeTrack;
    bool replaced = false;
};

Clip importedClip(const MediaAsset &asset)
{
    Clip clip;
    clip.id = QUuid::createUuid();
    clip.assetID = asset.id;
    const double length = asset.kind == MediaKind::image ? kPhotoClipLength : asset.duration;
    clip.sourceEnd = std::max(length, kShortestPiece);
    return clip;
}

TrackKind trackKindOf(const MediaAsset &asset)
{
    return asset.kind == MediaKind::audio ? TrackKind::audio : TrackKind::video;
}

// The clip `clipID` when a file of `kind` may fill it.
const Clip *fillableClip(const Project &project, const QUuid &clipID, TrackKind kind)
{
    const std::optional<Project::ClipLocation> at = project.locate(clipID);
    if (!at)
        return nullptr;
    const Track &track = project.tracks[at->track];
    const Clip &clip = track.clips[at->clip];
    return !clip.isText() && track.kind == kind && !track.isLocked ? &clip : nullptr;
}

// The clip the target asks to fill, while no earlier file of the call has filled it.
const Clip *replaceableClip(const Project &project, const ImportCall &call, TrackKind kind)
{
    if (!call.target || !call.target->replacing || call.replaced)
        return nullptr;
    return fillableClip(project, *call.target->replacing, kind);
}

// The track a new clip of `kind` goes on, added to `project` when needed; none when the target's
// track has gone.
std::optional<QUuid> placementTrack(Project &project, ImportCall &call, TrackKind kind,
                                    const std::optional<QUuid> &activeTrack)
{
    const std::optional<DropTarget> &target = call.target;
    const Track *named = target && target->trackID ? project.track(*target->trackID) : nullptr;
    std::optional<QUuid> chosen;
    if (target && target->kind == kind && !(named && named->isLocked)) {
        if (target->trackID)
            chosen = target->trackID;
        else if (const auto made = call.madeTrack.find(kind); made != call.madeTrack.end())
            chosen = made->second;
        else
            chosen = call.madeTrack[kind] = project.addTrack(kind);
    } else if (const Track *preferred = project.preferredTrack(kind, activeTrack)) {
        chosen = preferred->id;
    } else {
        chosen = project.addTrack(kind);
    }
    return project.track(*chosen) ? chosen : std::nullopt;
}

// Where the next file of `kind` is wanted on the track: after the previous one of the call, else
// at the track's end.
double wantedStart(const Track &track, const ImportCall &call, TrackKind kind)
{
    const auto next = call.nextStart.find(kind);
    return next != call.nextStart.end() ? next->second : track.end();
}

// Fills the target's clip with the file after the question; the project is read again once it is
// answered, and the clip must still take the file.
QCoro::Task<Result<void>> fillClip(AppState &state, MediaAsset asset, Clip clip, ImportCall &call,
                                   TrackKind kind)
{
    call.replaced = true;
    const double offered = asset.kind == MediaKind::image ? kImageSourceLength : asset.duration;
    const ReplaceQuestion question {clip,
                                    documentState(state).clipTitle(clip),
                                    asset,
                                    offered + kTimeTolerance < clip.length(),
                                    asset.displayName,
                                    offered,
                                    call.target->confirmed};
    StatePointer self(&state);
    const ReplaceChoice choice = co_await askReplacement(state, question);
    if (!self || choice == ReplaceChoice::cancel || documentState(state).projectSession != call.session)
        co_return Result<void> {};

    const ClipReplacement replacement {clip.id, asset, choice == ReplaceChoice::fill};
    CO_TRY_LET(const Project::Replacement made, replaceClip(state, replacement));
    const std::optional<Project::ClipLocation> anchor
        = documentState(state).project().locate(made.filler.value_or(clip.id));
    if (anchor)
        call.nextStart[kind] = documentState(state).project().tracks[anchor->track].clips[anchor->clip].end();
    else
        call.nextStart.erase(kind);
    selectionState(state).selection.set(clip.id);
    co_return Result<void> {};
}

Result<void> placeFile(AppState &state, const MediaAsset &asset, ImportCall &call, TrackKind kind)
{
    Project next = documentState(state).project();
    next.assets.insert(asset.id, asset);
    const std::optional<QUuid> trackID
        = placementTrack(next, call, kind, selectionState(state).activeTrack());
    if (!trackID)
        return {};
    const Track &track = *next.track(*trackID);
    const NewClip added {asset, importedClip(asset), track, wantedStart(track, call, kind)};
    TRY_LET(const Project placed, withClipAdded(next, added));
    if (const std::optional<Project::ClipLocation> at = placed.locate(added.clip.id))
        call.nextStart[kind] = placed.tracks.at(at->track).clips.at(at->clip).end();
    documentState(state).commitEdit(
        placed, kind == TrackKind::audio ? QStringLiteral("Add Audio") : QStringLiteral("Import Media"),
        std::nullopt, true);
    selectionState(state).selection.set(added.clip.id);
    return {};
}

// One file, from loading (ImportMediaCommand.h) to landing, and the failure that stopped it. Once
// the state is gone or another project was opened meanwhile, it stops without a failure of its
// own: the caller then drops the call's remaining files.
QCoro::Task<Result<void>> importOne(AppState &state, QUrl file, ImportCall &call)
{
    StatePointer self(&state);
    const auto current = [&] { return self && documentState(state).projectSession == call.session; };
    const Result<MediaAsset> asset = co_await loadMedia(state, file, KnownFile::loadedAgain);
    if (!current())
        co_return Result<void> {};
    if (!asset)
        co_return asset.error();
    const TrackKind kind = trackKindOf(*asset);
    if (const Clip *clip = replaceableClip(documentState(state).project(), call, kind))
        co_return co_await fillClip(state, *asset, *clip, call, kind);
    co_return placeFile(state, *asset, call, kind);
}

// The files of one call, one after the other; each leaves importsInFlight on every path. The call
// begins on the loop's next turn: a file whose loading ends at once (a missing file, a probe that
// finished before it was awaited) must not land before importFiles has returned.
QCoro::Task<> importAccepted(AppState &state, QList<QUrl> files, std::optional<DropTarget> target,
                             quint64 session)
{
    StatePointer self(&state);
    co_await Async::delay(std::chrono::milliseconds(0));
    if (!self)
        co_return;
    ImportCall call;
    call.target = target;
    call.session = session;
    if (target)
        call.nextStart[target->kind] = target->time;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const Result<void> landed = co_await importOne(state, files[i], call);
        if (!self)
            co_return;
        if (documentState(state).projectSession != call.session) {
            showRefusal(state, Error {kOtherProject});
            importState(state).importsInFlight.set(importState(state).importsInFlight() - (files.size() - i));
            co_return;
        }
        if (!landed)
            showRefusal(state, ImportError::refusedHeading(files[i]), landed.error());
        importState(state).importsInFlight.set(importState(state).importsInFlight() - 1);
    }
}

} // namespace

void importFiles(AppState &state, const QList<QUrl> &files, const std::optional<DropTarget> &target)
{
    QList<QUrl> accepted;
    for (const QUrl &file : files) {
        if (MediaImporter::kind(file))
            accepted.append(file);
    }
    importState(state).importsInFlight.set(importState(state).importsInFlight() + accepted.size());
    Async::detach(importAccepted(state, accepted, target, documentState(state).projectSession));
}
