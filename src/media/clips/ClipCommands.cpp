// Clip commands: split, delete, the range sheet and slip, detach, copy and paste, duplicate,
// nudge, volume and framing on the live routes, fill, reset and the canvas ratio.
//
// Commands that make a clip select it by writing `selection` alone, after the commit: the active
// track, the playhead and a selected caption bar stay as they were.

#include "media/clips/ClipCommands.h"

#include "editor/commands/CaptionBarEdits.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "editor/state/SelectionState.h"
#include "editor/state/SheetState.h"
#include "media/AssetServices.h"
#include "media/Preview.h"
#include "media/clips/AdjustCommand.h"
#include "model/Try.h"
#include "model/project/TimelineTolerances.h"
#include "model/text/TimeFormat.h"
#include "render/composition/CompositionBuilder.h"
#include "render/media/AssetStore.h"
#include "viewer/PlayerController.h"

#include <algorithm>
#include <cmath>

namespace {

// One NaN or infinity among the seven values fails the whole framing, so setSelectedTransform()
// never builds an adjustment from it.
bool isFinite(const ClipTransform &t)
{
    return std::isfinite(t.scale) && std::isfinite(t.offsetX) && std::isfinite(t.offsetY)
        && std::isfinite(t.cropLeft) && std::isfinite(t.cropRight) && std::isfinite(t.cropTop)
        && std::isfinite(t.cropBottom);
}

std::optional<QString> assetName(const Project &project, const QUuid &assetID)
{
    const auto asset = project.assets.constFind(assetID);
    return asset != project.assets.constEnd() ? std::optional<QString>(asset->displayName) : std::nullopt;
}

// How "No room to duplicate …" names a clip.
QString duplicateName(const Project &project, const Clip &clip)
{
    // A text or placeholder is named from the clip itself; only then is the media looked up, with
    // a plain phrase when the project has no entry for it.
    if (clip.text)
        return clip.text->title();
    if (clip.placeholderName)
        return *clip.placeholderName;
    return assetName(project, clip.assetID).value_or(QStringLiteral("the clip"));
}

QString timecode(double seconds)
{
    return TimeFormat::timecode(seconds, true);
}

// Takes the clip by value, so the caller's clip keeps its id and the copy differs from it in the
// id alone. Two clips sharing an id in one project could not be told apart by the lookups here,
// which all go by id.
Clip withNewID(Clip clip)
{
    clip.id = QUuid::createUuid();
    return clip;
}

// A gesture whose clip went away or was locked while it ran still ends with its last call: left
// open, its snapshot would wait for the next undo and silently take the project back to it.
void endRefusedGesture(AppState &state, const QString &actionName, bool editing)
{
    // While `editing` is true further calls are expected, so nothing is closed yet; only the call
    // with false ends the gesture.
    if (!editing)
        documentState(state).endLiveEdit(actionName, true);
}

// A framing edit on the live picture route; a refused one still ends its gesture.
void applyTransformEdit(AppState &state, const Result<Project> &next, bool editing)
{
    if (next)
        applyLivePicture(state, *next, QStringLiteral("Transform Clip"), editing);
    else
        endRefusedGesture(state, QStringLiteral("Transform Clip"), editing);
}

} // namespace

Result<ProjectEdit<QUuid>> splitProject(const Project &project, const ClipSplit &split)
{
    // Stays empty both when no clip is preferred and when the preferred one is not in the project.
    const std::optional<Project::ClipLocation> named
        = split.preferring ? project.locate(*split.preferring) : std::nullopt;
    // A cut that names its clip alone is that clip's, or none: never another track's.
    const bool onlyNamed = split.onlyPreferred && named;
    // These checks run before anything is copied, so a named clip gets a refusal that says what is
    // wrong: its track is locked, or the time is too near an edge or outside. The open search
    // below can only say that nothing could be cut.
    if (onlyNamed) {
        const Track &track = project.tracks.at(named->track);
        TRY(requireUnlocked(project, track));
        const Clip &clip = track.clips.at(named->clip);
        // With a shortest piece of 0.1 s, a clip from 2 s to 5 s refuses a cut at 2.05 s, which
        // would leave 0.05 s on the left, and the message gives both ends of the clip.
        if (!clip.splitsAt(split.at))
            return Error {timecode(split.at) + QStringLiteral(" is not inside the clip (")
                          + timecode(clip.timelineStart) + QStringLiteral("\u2013") + timecode(clip.end())
                          + QStringLiteral(") with ") + QString::number(kShortestPiece)
                          + QStringLiteral(" s to spare on each side.")};
    }
    Project next = project;
    // A named cut goes straight to the clip's own track, while the other form tries the preferred
    // clip, the fallback track and then further tracks.
    const std::optional<QUuid> piece = onlyNamed
        ? next.splitClip(named->track, split.at)
        : next.split(split.preferring, split.fallbackTrack, split.at);
    if (!piece)
        return Error {refusal::PassedOver {}, QStringLiteral("Could not split there.")};
    return ProjectEdit<QUuid> {std::move(next), *piece};
}

Result<QUuid> splitClip(AppState &state, const ClipSplit &split)
{
    return documentState(state).commitEdit(splitProject(documentState(state).project(), split),
                                           QStringLiteral("Split Clip"));
}

Result<void> splitAtPlayhead(AppState &state)
{
    const double t = preview(state).player.currentTime();
    const std::optional<Clip> selected = selectionState(state).selectedClip();
    // A selected clip that the playhead is not on is not preferred; the active track then decides,
    // through the fallback.
    const std::optional<QUuid> preferring
        = selected && selected->covers(t) ? std::optional<QUuid>(selected->id) : std::nullopt;
    const ClipSplit split {preferring, selectionState(state).activeTrack(), t};
    // The playhead time is read once and used for both the cut and the commit, so the two cannot
    // differ even if the player moves on in between.
    TRY_LET(const QUuid piece,
            documentState(state).commitEdit(splitProject(documentState(state).project(), split),
                                            QStringLiteral("Split Clip"), t));
    // Reached only after a successful commit, since TRY_LET returns early on a refusal and leaves
    // the selection alone.
    selectionState(state).selection.set(piece);
    return {};
}

Result<void> deleteSelection(AppState &state)
{
    // A selected caption bar wins over a selected clip, the same order duplicateSelection()
    // follows.
    if (selectionState(state).selectedCaption())
        return deleteSelectedCaption(state);
    if (!selectionState(state).selection())
        return {};
    return deleteClip(state, *selectionState(state).selection());
}

Result<Project> withoutClip(const Project &project, const QUuid &clipID)
{
    const std::optional<Project::ClipLocation> at = project.locate(clipID);
    // An unknown clip gives the project back unchanged instead of an error; the other edits treat
    // a missing clip the same way.
    if (!at)
        return project;
    if (const Track &track = project.tracks.at(at->track); track.isLocked)
        return lockedRefusal(&track);
    Project next = project;
    next.removeClip(clipID);
    return next;
}

// The commit drops the selection with the clip.
Result<void> deleteClip(AppState &state, const QUuid &clipID)
{
    TRY_LET(const Project next, withoutClip(documentState(state).project(), clipID));
    // The end is that of the longer of picture and sound, measured after the removal. With 8 s of
    // video and 10 s of audio left, a playhead at 12 s goes to 10 s, and one at 6 s stays.
    const double end = std::max(next.videoDuration(), next.audioDuration());
    documentState(state).commitEdit(next, QStringLiteral("Delete"),
                                    std::min(preview(state).player.currentTime(), end));
    return {};
}

bool selectedClipHasAudio(const AppState &state)
{
    const std::optional<Clip> clip = selectionState(state).selectedClip();
    const std::optional<Track> track = selectionState(state).selectedTrack();
    // Placeholders and texts are ruled out before the track kind is looked at, so a placeholder on
    // an audio track does not count as sound.
    if (!clip || !track || clip->isPlaceholder() || clip->isText())
        return false;
    if (track->kind != TrackKind::video)
        return true;
    // Media that is not loaded counts as silent, because only the loaded asset tells whether a
    // video file has a sound track.
    const LoadedAsset *loaded = assets(state).find(clip->assetID);
    return loaded && loaded->audioTrack.has_value();
}

Result<void> editRange(AppState &state, const QUuid &clipID)
{
    const std::optional<Project::ClipLocation> at = documentState(state).project().locate(clipID);
    if (!at)
        return {};
    const Track &track = documentState(state).project().tracks.at(at->track);
    const Clip &clip = track.clips.at(at->clip);
    const auto asset = documentState(state).project().assets.constFind(clip.assetID);
    // Clips without a source range to edit, photos included, end here quietly. The test comes
    // before the lock, so such a clip on a locked track gives no refusal either.
    if (clip.isPlaceholder() || clip.isText()
        || (asset != documentState(state).project().assets.constEnd() && asset->kind == MediaKind::image))
        return {};
    if (track.isLocked)
        return lockedRefusal(&track);
    selectionState(state).select(clipID);
    // The sheet is given the clip's id, not a copy of the clip, and is opened only after the clip
    // has become the selection.
    sheetState(state).rangeEditClip.set(clipID);
    return {};
}

Result<void> maySlip(const Project &project, const QUuid &clipID)
{
    const std::optional<Project::ClipLocation> at = project.locate(clipID);
    if (!at)
        return {};
    const Track &track = project.tracks.at(at->track);
    if (const Result<void> unlocked = requireUnlocked(project, track); !unlocked)
        return unlocked;
    // The lock is tested first, so a text on a locked track is refused for the lock and not for
    // having no file.
    if (const Clip &clip = track.clips.at(at->clip); clip.isPlaceholder() || clip.isText())
        return Error {QStringLiteral("Only clips with a file have a range to slide.")};
    return {};
}

Result<Project> slippedProject(const Project &project, const QUuid &clipID, double toSourceStart)
{
    const std::optional<Project::ClipLocation> at = project.locate(clipID);
    // These cases come before maySlip(): a start that is not a number leaves the project as it is
    // even when the track is locked, with no refusal.
    if (!at || !std::isfinite(toSourceStart))
        return project;
    TRY(maySlip(project, clipID));
    const double former = project.tracks.at(at->track).clips.at(at->clip).sourceStart;
    Project next = project;
    // slipClip() answers with the start it really used, which may differ from the one asked for,
    // and the test below compares that one. A clip already at 0 that is asked for -2 and held at 0
    // has not moved, so the original project is returned.
    const std::optional<double> used = next.slipClip(clipID, toSourceStart);
    // A shift within the tolerance is no edit: its step would hold nothing but rounding.
    if (!used || std::abs(*used - former) <= kTimeTolerance)
        return project;
    return next;
}

// The playhead goes to the clip, whose first frame the slide changed.
Result<void> slipClip(AppState &state, const QUuid &clipID, double toSourceStart)
{
    DocumentState &document = documentState(state);
    const std::optional<Project::ClipLocation> at = document.project().locate(clipID);
    if (!at)
        return {};
    // Read from the stored project before the commit, because the commit replaces that project.
    const double start = document.project().tracks.at(at->track).clips.at(at->clip).timelineStart;
    return document.commitEdit(slippedProject(document.project(), clipID, toSourceStart),
                               QStringLiteral("Edit Range"), start);
}

Result<ProjectEdit<std::optional<DetachedSound>>> detachedProject(const Project &project, const QUuid &clipID)
{
    using Edit = ProjectEdit<std::optional<DetachedSound>>;
    const std::optional<Project::ClipLocation> at = project.locate(clipID);
    if (!at)
        return Edit {project, std::nullopt};
    const Track &track = project.tracks.at(at->track);
    const Clip &video = track.clips.at(at->clip);
    // The kind is tested before the lock, so a clip that cannot be detached makes nothing and
    // gives no refusal, even on a locked track.
    if (track.kind != TrackKind::video || video.isPlaceholder() || video.isText())
        return Edit {project, std::nullopt};
    if (track.isLocked)
        return lockedRefusal(&track);
    // `track` and `video` refer into `project`, which stays untouched, so they remain valid while
    // `next` gains a track.
    Project next = project;
    Clip sound;
    sound.id = QUuid::createUuid();
    sound.assetID = video.assetID;
    // The same timeline start and the same source range keep the sound in step with the picture it
    // came from.
    sound.timelineStart = video.timelineStart;
    sound.sourceStart = video.sourceStart;
    sound.sourceEnd = video.sourceEnd;
    // A picture that is already silent would hand on a level of 0 and make an inaudible clip, so
    // the sound starts at 1 instead; a picture at 0.4 passes on 0.4.
    sound.volume = video.volume > 0 ? video.volume : 1;

    const QUuid soundTrackID = next.addTrack(TrackKind::audio);
    // Taken after addTrack(), since a reference into the track list from before could be left
    // dangling when the list grows.
    Track &soundTrack = *next.track(soundTrackID);
    soundTrack.name
        = QStringLiteral("Audio · ") + assetName(project, video.assetID).value_or(QStringLiteral("clip"));
    // A detached voice is the picture's own sound: it must not duck under itself.
    soundTrack.ducks = false;
    soundTrack.normalize();
    // On failure the original project is returned, so the empty track added to `next` is dropped
    // with it.
    if (!next.place(sound, soundTrackID, video.timelineStart))
        return Edit {project, std::nullopt};
    // The picture is silenced only once the sound has its place, so no path loses the sound.
    next.updateClip(video.id, [](Clip &c) { c.volume = 0; });
    return Edit {std::move(next), DetachedSound {sound.id, soundTrackID}};
}

Result<void> detachAudio(AppState &state)
{
    const std::optional<Clip> video = selectionState(state).selectedVideoClip();
    if (!video)
        return {};
    // detachedProject() cannot see whether the file has sound, so it is settled here; otherwise a
    // silent video would gain an empty-sounding audio clip.
    const LoadedAsset *loaded = assets(state).find(video->assetID);
    if (!loaded || !loaded->audioTrack)
        return {};
    TRY_LET(const std::optional<DetachedSound> detached,
            documentState(state).commitEdit(detachedProject(documentState(state).project(), video->id),
                                            QStringLiteral("Detach Audio")));
    // The commit can succeed with nothing made, so the selection moves only when there is a new
    // clip to take it.
    if (detached)
        selectionState(state).selection.set(detached->clip);
    return {};
}

void copySelection(AppState &state)
{
    const std::optional<Clip> clip = selectionState(state).selectedClip();
    const std::optional<Track> track = selectionState(state).selectedTrack();
    // With no clip selected the clipboard keeps what it held before.
    if (!clip || !track)
        return;
    const auto asset = documentState(state).project().assets.constFind(clip->assetID);
    // The clipboard holds values, not references: the clip, the kind of track it needs and its
    // media entry. They stay usable after the clip is deleted or another project is open.
    selectionState(state).clipboard.set(CopiedClip {*clip, track->kind,
                                                    asset != documentState(state).project().assets.constEnd()
                                                        ? std::optional<MediaAsset>(*asset)
                                                        : std::nullopt});
}

// The copied clip's media comes along when this project lacks it: without it the clip would play
// nothing and be dropped when the project is next opened.
Result<ProjectEdit<QUuid>> pastedProject(const Project &project, const CopiedClip &copied,
                                         const std::optional<QUuid> &activeTrack, double at)
{
    Project next = project;
    const Track *preferred = next.preferredTrack(copied.kind, activeTrack);
    // Only the id is kept, because `preferred` points into the tracks of `next`, which the steps
    // below go on to change.
    const QUuid target = preferred ? preferred->id : next.addTrack(copied.kind);
    // An entry the project already has under this id is left as it is, not overwritten by the
    // copied one.
    if (copied.asset && !next.assets.contains(copied.asset->id))
        next.assets.insert(copied.asset->id, *copied.asset);
    // Each paste draws a fresh id, so the same clipboard can be pasted repeatedly and still give
    // separate clips.
    const Clip pasted = withNewID(copied.clip);
    // The refusal discards `next` whole, along with any track or media entry added above.
    if (!next.place(pasted, target, at))
        return Error {QStringLiteral("No room to paste at the playhead.")};
    return ProjectEdit<QUuid> {std::move(next), pasted.id};
}

Result<void> paste(AppState &state)
{
    if (!selectionState(state).clipboard())
        return {};
    TRY_LET(const QUuid pasted,
            documentState(state).commitEdit(
                pastedProject(documentState(state).project(), *selectionState(state).clipboard(),
                              selectionState(state).activeTrack(), preview(state).player.currentTime()),
                QStringLiteral("Paste")));
    selectionState(state).selection.set(pasted);
    return {};
}

Result<QUuid> duplicateBar(AppState &state, const QUuid &barID, const QUuid &trackID)
{
    std::optional<QUuid> copy;
    // The edit hands its result out through the captured `copy`. A refusal from updateSubtitles()
    // returns at once; an edit that ran but found no room leaves `copy` empty, which the next test
    // turns into an error.
    TRY(updateSubtitles(state, trackID, QStringLiteral("Duplicate Bar"), false,
                        [&](SubtitleData &data) { copy = data.duplicate(barID); }));
    if (!copy)
        return Error {QStringLiteral("No room after this bar to duplicate it.")};
    return *copy;
}

Result<ProjectEdit<std::optional<QUuid>>> duplicatedProject(const Project &project, const QUuid &clipID)
{
    using Edit = ProjectEdit<std::optional<QUuid>>;
    const std::optional<Project::ClipLocation> at = project.locate(clipID);
    if (!at)
        return Edit {project, std::nullopt};
    const Track &track = project.tracks.at(at->track);
    TRY(requireUnlocked(project, track));
    const Clip &clip = track.clips.at(at->clip);
    Project next = project;
    const Clip copy = withNewID(clip);
    // The copy is asked for at the end of the original: for a clip from 2 s to 5 s, at 5 s. The
    // clip is passed to the message so that the refusal can name it.
    if (!next.place(copy, track.id, clip.end()))
        return Error {QStringLiteral("No room to duplicate ") + duplicateName(project, clip)
                      + QLatin1Char('.')};
    return Edit {std::move(next), copy.id};
}

Result<std::optional<QUuid>> duplicateClip(AppState &state, const QUuid &clipID)
{
    return documentState(state).commitEdit(duplicatedProject(documentState(state).project(), clipID),
                                           QStringLiteral("Duplicate"));
}

Result<void> duplicateSelection(AppState &state)
{
    if (selectionState(state).selectedCaption()) {
        // If no caption track is found for the selected bar, control falls through to the selected
        // clip.
        if (const std::optional<Track> captions = selectedCaptionTrack(state)) {
            TRY_LET(const QUuid copy,
                    duplicateBar(state, *selectionState(state).selectedCaption(), captions->id));
            selectionState(state).selectedCaption.set(copy);
            return {};
        }
    }
    const std::optional<QUuid> clipID = selectionState(state).selection();
    if (!clipID)
        return {};
    TRY_LET(const std::optional<QUuid> copy, duplicateClip(state, *clipID));
    if (copy)
        selectionState(state).selection.set(*copy);
    return {};
}

Result<Project> nudgedProject(const Project &project, const QUuid &clipID, double seconds)
{
    const std::optional<Project::ClipLocation> at = project.locate(clipID);
    // A missing clip or a shift that is not a number ends here, before the lock and magnetic
    // checks, and so is never refused.
    if (!at || !std::isfinite(seconds))
        return project;
    const Track &track = project.tracks.at(at->track);
    if (track.isLocked)
        return lockedRefusal(&track);
    if (track.isMagnetic)
        return Error {
            QStringLiteral("Clips on a magnetic track are ordered, not positioned. Drag to reorder, "
                           "or make the track free.")};
    const Clip &clip = track.clips.at(at->clip);
    // Holds the wish at the start of the timeline: a clip at 0.3 s moved by -1 s asks for 0, not
    // -0.7 s.
    const double wanted = std::max(clip.timelineStart + seconds, 0.0);
    const std::optional<double> start = track.freeStart(clip.length(), wanted, clip.id);
    // Getting no start, or the one the clip already has, is no edit, so the project goes back
    // unchanged.
    if (!start || *start == clip.timelineStart)
        return project;
    Project next = project;
    next.updateClip(clip.id, [start](Clip &c) { c.timelineStart = *start; });
    return next;
}

Result<void> nudgeSelection(AppState &state, double seconds)
{
    const std::optional<QUuid> clipID = selectionState(state).selection();
    if (!clipID)
        return {};
    return documentState(state).commitEdit(nudgedProject(documentState(state).project(), *clipID, seconds),
                                           QStringLiteral("Nudge"));
}

void setSelectedClipVolume(AppState &state, float volume, bool editing)
{
    // Both conditions must hold to apply a level. No selected clip, a level that is not a number
    // and a refused adjustment all lead to the last line, which closes the gesture.
    if (const std::optional<Clip> clip = selectionState(state).selectedClip();
        clip && std::isfinite(volume)) {
        const ClipAdjustment adjustment {clip->id, volume, std::nullopt};
        if (const Result<Project> next = adjustedProject(documentState(state).project(), adjustment)) {
            // Each call of a drag works from the project as the previous call stored it, and
            // `editing` tells the route whether more will follow.
            applyLiveAudio(state, *next, QStringLiteral("Clip Volume"), editing);
            return;
        }
    }
    endRefusedGesture(state, QStringLiteral("Clip Volume"), editing);
}

void setSelectedTransform(AppState &state, ClipTransform transform, bool editing)
{
    if (const std::optional<Clip> clip = selectionState(state).selectedClip(); clip && isFinite(transform)) {
        const ClipAdjustment adjustment {clip->id, std::nullopt, transform};
        // A refusal needs no branch here, since applyTransformEdit() ends the gesture for it.
        applyTransformEdit(state, adjustedProject(documentState(state).project(), adjustment), editing);
        return;
    }
    endRefusedGesture(state, QStringLiteral("Transform Clip"), editing);
}

// The composition fits a picture inside the canvas and then applies the clip's scale; the ratio
// of the two fits makes the picture cover the canvas instead, centred.
Result<Project> filledProject(const Project &project, const QUuid &clipID, QSizeF mediaSize)
{
    const std::optional<Project::ClipLocation> at = project.locate(clipID);
    if (!at)
        return project;
    double scale = 1;
    // An empty size would divide by zero below, so the scale then stays at 1.
    if (mediaSize.width() > 0 && mediaSize.height() > 0) {
        const QSizeF canvas = CompositionBuilder::defaultRenderSize(project.aspect);
        const double sx = canvas.width() / mediaSize.width();
        const double sy = canvas.height() / mediaSize.height();
        // The smaller ratio is the fit the composition already makes, the larger the one that
        // covers. For 1920 x 1080 media on a 1080 x 1920 canvas they are 0.5625 and about 1.78,
        // giving a scale of about 3.16; equal shapes give 1. The clamp in adjustedProject() still
        // applies.
        scale = std::max(sx, sy) / std::min(sx, sy);
    }
    // Starting from the clip's own framing keeps its crop; only the scale and the offsets are
    // replaced.
    ClipTransform filled = project.tracks.at(at->track).clips.at(at->clip).transform;
    filled.scale = scale;
    filled.offsetX = 0;
    filled.offsetY = 0;
    return adjustedProject(project, ClipAdjustment {clipID, std::nullopt, filled});
}

Result<Project> resetProject(const Project &project, const QUuid &clipID)
{
    // A default ClipTransform replaces the whole framing, crop included, where filling keeps the
    // crop.
    return adjustedProject(project, ClipAdjustment {clipID, std::nullopt, ClipTransform {}});
}

void fillSelected(AppState &state)
{
    const std::optional<Clip> video = selectionState(state).selectedVideoClip();
    if (!video)
        return;
    const LoadedAsset *loaded = assets(state).find(video->assetID);
    // The picture's size comes from the loaded media, so without it there is nothing to compute a
    // scale from.
    if (!loaded)
        return;
    applyTransformEdit(state, filledProject(documentState(state).project(), video->id, loaded->displaySize),
                       false);
}

void resetSelectedTransform(AppState &state)
{
    // Unlike filling, this needs no loaded media. The false marks a change that is complete in one
    // call.
    if (const std::optional<Clip> video = selectionState(state).selectedVideoClip())
        applyTransformEdit(state, resetProject(documentState(state).project(), video->id), false);
}

Project withAspect(Project project, AspectPreset aspect)
{
    project.aspect = aspect;
    return project;
}

void setAspect(AppState &state, AspectPreset aspect)
{
    // The ratio is part of the project, so changing it is a commit like the other edits, and the
    // step's name carries the new ratio's label.
    documentState(state).commitEdit(withAspect(documentState(state).project(), aspect),
                                    QStringLiteral("Change Ratio to ") + Aspect::ratioLabel(aspect));
}
