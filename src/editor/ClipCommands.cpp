// Clip commands: split, delete, the range sheet and slip, detach, copy and paste, duplicate,
// nudge, volume and framing on the live routes, fill, reset and the canvas ratio.
//
// Commands that make a clip select it by writing `selection` alone, after the commit: the active
// track, the playhead and a selected caption bar stay as they were.

#include "AppState.h"

#include "model/TimelineTolerances.h"
#include "render/AssetStore.h"
#include "viewer/PlayerController.h"

#include <algorithm>
#include <cmath>

namespace {

// One NaN or infinite field refuses the whole transform, before clamp() or the project sees it.
bool isFinite(const ClipTransform &t)
{
    return std::isfinite(t.scale) && std::isfinite(t.offsetX) && std::isfinite(t.offsetY)
        && std::isfinite(t.cropLeft) && std::isfinite(t.cropRight) && std::isfinite(t.cropTop)
        && std::isfinite(t.cropBottom);
}

// None when the project has no entry under this ID; each caller supplies its own fallback word.
std::optional<QString> assetName(const Project &project, const QUuid &assetID)
{
    const auto asset = project.assets.constFind(assetID);
    return asset != project.assets.constEnd() ? std::optional<QString>(asset->displayName) : std::nullopt;
}

// How "No room to duplicate …" names a clip.
QString duplicateName(const Project &project, const Clip &clip)
{
    // A text's title wins over a placeholder's name, and that over the media's name. With none of
    // them the sentence reads "No room to duplicate the clip."
    if (clip.text)
        return clip.text->title();
    if (clip.placeholderName)
        return *clip.placeholderName;
    return assetName(project, clip.assetID).value_or(QStringLiteral("the clip"));
}

// Takes the clip by value, so the original keeps its ID. The copy differs in nothing else and
// still points at the same asset and source range.
Clip withNewID(Clip clip)
{
    clip.id = QUuid::createUuid();
    return clip;
}

} // namespace

void AppState::splitAtPlayhead()
{
    const double t = m_player->currentTime();
    const std::optional<Clip> selected = selectedClip();
    // The selected clip is preferred only while it covers the playhead. Otherwise no preference is
    // passed, and Project::split() is left with the active track and the time.
    const std::optional<QUuid> preferring
        = selected && selected->covers(t) ? std::optional<QUuid>(selected->id) : std::nullopt;
    Project next = project();
    const std::optional<QUuid> piece = next.split(preferring, activeTrack(), t);
    if (!piece)
        return;
    commit(next, QStringLiteral("Split Clip"), t);
    // Set after the commit, because until then the open project has no clip with this ID.
    selection.set(*piece);
}

void AppState::deleteSelection()
{
    // A selected caption bar takes precedence: it alone is deleted, even when a clip is selected
    // too.
    if (selectedCaption()) {
        deleteSelectedCaption();
        return;
    }
    const std::optional<Track> track = selectedTrack();
    if (!track)
        return;
    if (track->isLocked) {
        lockedMessage(&*track);
        return;
    }
    const double t = m_player->currentTime();
    Project next = project();
    next.removeClip(*selection());
    selection.set(std::nullopt);
    // The playhead must not stay beyond what is left. With it at 12 s, video ending at 8 s and
    // audio at 9 s, it goes to 9 s; at 5 s it stays.
    const double end = std::max(next.videoDuration(), next.audioDuration());
    commit(next, QStringLiteral("Delete"), std::min(t, end));
}

// On a track that is not a video track the clip counts as sound without a look at its media. On a
// video track the answer needs the loaded asset, so it is false for as long as that asset is not
// loaded.
bool AppState::selectedClipHasAudio() const
{
    const std::optional<Clip> clip = selectedClip();
    const std::optional<Track> track = selectedTrack();
    if (!clip || !track || clip->isPlaceholder() || clip->isText())
        return false;
    if (track->kind != TrackKind::video)
        return true;
    const LoadedAsset *loaded = m_assets->find(clip->assetID);
    return loaded && loaded->audioTrack.has_value();
}

// Opens the range sheet by setting rangeEditClip. Placeholders, texts and images have no range to
// edit and are passed over without a message; a locked track raises one. An asset the project does
// not list is not taken for an image and goes on.
void AppState::editRange(const QUuid &clipID)
{
    const std::optional<Project::ClipLocation> at = project().locate(clipID);
    if (!at)
        return;
    const Track &track = project().tracks.at(at->track);
    const Clip &clip = track.clips.at(at->clip);
    const auto asset = project().assets.constFind(clip.assetID);
    if (clip.isPlaceholder() || clip.isText()
        || (asset != project().assets.constEnd() && asset->kind == MediaKind::image))
        return;
    if (track.isLocked) {
        lockedMessage(&track);
        return;
    }
    select(clipID);
    rangeEditClip.set(clipID);
}

void AppState::slipClip(const QUuid &clipID, double toSourceStart)
{
    const std::optional<Project::ClipLocation> at = project().locate(clipID);
    if (!at || !std::isfinite(toSourceStart))
        return;
    const Track &track = project().tracks.at(at->track);
    const Clip former = track.clips.at(at->clip);
    if (track.isLocked)
        return;
    Project next = project();
    // The result is the source start really used, which may differ from the one asked for. The
    // comparison is made with it, so a slip that ends within the tolerance of the old start leaves
    // no undo step.
    const std::optional<double> used = next.slipClip(clipID, toSourceStart);
    if (!used || std::abs(*used - former.sourceStart) <= kTimeTolerance)
        return;
    commit(next, QStringLiteral("Edit Range"), former.timelineStart);
}

// Puts a sound clip with the same source range and timeline start on a new audio track and mutes
// the picture, all in one undo step. Without a loaded asset that has an audio track it does
// nothing.
void AppState::detachAudio()
{
    const std::optional<Clip> video = selectedVideoClip();
    if (!video || video->isPlaceholder() || video->isText())
        return;
    const LoadedAsset *loaded = m_assets->find(video->assetID);
    if (!loaded || !loaded->audioTrack)
        return;
    const std::optional<Track> track = selectedTrack();
    if (track->isLocked) {
        lockedMessage(&*track);
        return;
    }
    Project next = project();
    Clip sound;
    sound.id = QUuid::createUuid();
    sound.assetID = video->assetID;
    sound.timelineStart = video->timelineStart;
    sound.sourceStart = video->sourceStart;
    sound.sourceEnd = video->sourceEnd;
    // The sound takes over the picture's volume: 0.6 stays 0.6. A muted picture, at 0, gives 1,
    // since the detached sound would otherwise be silent.
    sound.volume = video->volume > 0 ? video->volume : 1;

    const QUuid soundTrackID = next.addTrack(TrackKind::audio);
    Track &soundTrack = *next.track(soundTrackID);
    soundTrack.name
        = QStringLiteral("Audio · ") + assetName(project(), video->assetID).value_or(QStringLiteral("clip"));
    // A detached voice is the picture's own sound: it must not duck under itself.
    soundTrack.ducks = false;
    soundTrack.normalize();
    // The new track exists only in `next`, so returning here leaves no empty track behind.
    if (!next.place(sound, soundTrackID, video->timelineStart))
        return;
    // The picture is muted in the same commit, or the sound would be heard twice.
    next.updateClip(video->id, [](Clip &c) { c.volume = 0; });
    commit(next, QStringLiteral("Detach Audio"));
    selection.set(sound.id);
}

void AppState::copySelection()
{
    const std::optional<Clip> clip = selectedClip();
    const std::optional<Track> track = selectedTrack();
    if (!clip || !track)
        return;
    const auto asset = project().assets.constFind(clip->assetID);
    // The asset's entry is kept beside the clip, so that paste() can add it to a project that does
    // not list it. It is none when this project has no entry, as for a clip without media.
    clipboard = CopiedClip {*clip, track->kind,
                            asset != project().assets.constEnd() ? std::optional<MediaAsset>(*asset)
                                                                 : std::nullopt};
}

// The copied clip's media comes along when this project lacks it: without it the clip would play
// nothing and be dropped when the project is next opened.
void AppState::paste()
{
    if (!clipboard)
        return;
    Project next = project();
    const Track *preferred = next.preferredTrack(clipboard->kind, activeTrack());
    // When no track suits the copied kind, one is added to `next`. Should placing then fail, that
    // track and the added asset entry are dropped with `next`.
    const QUuid target = preferred ? preferred->id : next.addTrack(clipboard->kind);
    if (clipboard->asset && !next.assets.contains(clipboard->asset->id))
        next.assets.insert(clipboard->asset->id, *clipboard->asset);
    const Clip pasted = withNewID(clipboard->clip);
    if (!next.place(pasted, target, m_player->currentTime())) {
        errorMessage.set(QStringLiteral("No room to paste at the playhead."));
        return;
    }
    commit(next, QStringLiteral("Paste"));
    selection.set(pasted.id);
}

void AppState::duplicateSelection()
{
    if (selectedCaption()) {
        // Without a caption track to act on, the command goes on to the selected clip.
        if (const std::optional<Track> captions = selectedCaptionTrack()) {
            const QUuid barID = *selectedCaption();
            std::optional<QUuid> copy;
            updateSubtitles(captions->id, QStringLiteral("Duplicate Bar"), false,
                            [&](SubtitleData &data) { copy = data.duplicate(barID); });
            // `copy` stays empty both when the bar has no room and when the edit was refused. The
            // sentence about room is raised only for an unlocked track, where it is the true
            // reason.
            if (copy)
                selectedCaption.set(*copy);
            else if (!captions->isLocked)
                errorMessage.set(QStringLiteral("No room after this bar to duplicate it."));
            return;
        }
    }
    const std::optional<Clip> clip = selectedClip();
    const std::optional<Track> track = selectedTrack();
    if (!clip || !track)
        return;
    if (track->isLocked) {
        lockedMessage(&*track);
        return;
    }
    Project next = project();
    const Clip copy = withNewID(*clip);
    // The copy is asked for at the end of its original: a clip from 2 s to 5 s asks for 5 s.
    if (!next.place(copy, track->id, clip->end())) {
        errorMessage.set(QStringLiteral("No room to duplicate ") + duplicateName(project(), *clip)
                         + QLatin1Char('.'));
        return;
    }
    commit(next, QStringLiteral("Duplicate"));
    selection.set(copy.id);
}

void AppState::nudgeSelection(double seconds)
{
    const std::optional<Clip> clip = selectedClip();
    const std::optional<Track> track = selectedTrack();
    if (!clip || !track || !std::isfinite(seconds))
        return;
    if (track->isLocked) {
        lockedMessage(&*track);
        return;
    }
    if (track->isMagnetic) {
        errorMessage.set(
            QStringLiteral("Clips on a magnetic track are ordered, not positioned. Drag to reorder, "
                           "or make the track free."));
        return;
    }
    // The wanted start stops at zero: a clip at 0.3 s nudged by -0.5 s asks for 0, not -0.2.
    const double wanted = std::max(clip->timelineStart + seconds, 0.0);
    const std::optional<double> start = track->freeStart(clip->length(), wanted, clip->id);
    // No free start, or the one the clip already has, ends the nudge without an empty undo step.
    if (!start || *start == clip->timelineStart)
        return;
    Project next = project();
    next.updateClip(clip->id, [start](Clip &c) { c.timelineStart = *start; });
    commit(next, QStringLiteral("Nudge"));
}

// Builds the changed project and leaves the gesture and its undo step to applyLiveAudio(). A
// locked track or a non-finite volume is refused without a message.
void AppState::setSelectedClipVolume(float volume, bool editing)
{
    const std::optional<Track> track = selectedTrack();
    if (!track || track->isLocked || !std::isfinite(volume))
        return;
    Project next = project();
    next.updateClip(*selection(), [volume](Clip &c) { c.volume = volume; });
    applyLiveAudio(next, QStringLiteral("Clip Volume"), editing);
}

void AppState::setSelectedTransform(ClipTransform transform, bool editing)
{
    const std::optional<Clip> video = selectedVideoClip();
    if (!video || selectedTrack()->isLocked || !isFinite(transform))
        return;
    transform.clamp();
    Project next = project();
    next.updateClip(video->id, [&transform](Clip &c) { c.transform = transform; });
    // Must come before project.set(): the snapshot has to hold the project as it was before the
    // gesture, or undo would have nothing to go back to.
    beginLiveEdit(editing);
    project.set(next);
    refreshLivePicture();
    // While `editing` is true the picture changes without an undo step. The closing call with
    // false registers one step for the whole gesture, however many calls came before.
    if (!editing)
        endLiveEdit(QStringLiteral("Transform Clip"), true);
}

// The composition fits a picture inside the canvas and then applies the clip's scale; the ratio
// of the two fits makes the picture cover the canvas instead, centred.
void AppState::fillSelected()
{
    const std::optional<Clip> video = selectedVideoClip();
    if (!video)
        return;
    const LoadedAsset *loaded = m_assets->find(video->assetID);
    if (!loaded)
        return;
    const QSizeF size = loaded->displaySize;
    // Stays 1 when the picture's size is unknown, which also avoids a division by zero.
    double scale = 1;
    if (size.width() > 0 && size.height() > 0) {
        const QSizeF canvas = CompositionBuilder::defaultRenderSize(project().aspect);
        const double sx = canvas.width() / size.width();
        const double sy = canvas.height() / size.height();
        // For a 1920×1080 picture on a 1080×1920 canvas, sx is 0.5625 and sy about 1.78, so the
        // scale is about 3.16. Equal proportions give 1.
        scale = std::max(sx, sy) / std::min(sx, sy);
    }
    // Starting from the clip's own transform keeps its crop; only scale and offsets are replaced.
    ClipTransform filled = video->transform;
    filled.scale = scale;
    filled.offsetX = 0;
    filled.offsetY = 0;
    setSelectedTransform(filled, false);
}

// A default transform also replaces the crop, which fillSelected() keeps.
void AppState::resetSelectedTransform()
{
    if (selectedVideoClip())
        setSelectedTransform(ClipTransform {}, false);
}

void AppState::setAspect(AspectPreset aspect)
{
    if (aspect == project().aspect)
        return;
    Project next = project();
    // Only the ratio changes here. Clip transforms are not recomputed, so a scale set by
    // fillSelected() still belongs to the former canvas.
    next.aspect = aspect;
    commit(next, QStringLiteral("Change Ratio to ") + Aspect::ratioLabel(aspect));
}
