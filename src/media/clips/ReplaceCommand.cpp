/*
 * Puts new media into a clip, taken from a file or from another clip on the timeline. The target
 * is checked before the source, then the swap is made on a copy of the project, and only
 * replaceClip() commits that copy to the document. replacedProject() runs the checks itself, so
 * asking mayReplace() beforehand merely brings a refusal sooner. Nothing is kept between calls:
 * clips are looked up again by id in the project at hand.
 */
#include "media/clips/ReplaceCommand.h"

#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "media/clips/ClipDescription.h"
#include "media/clips/MediaFit.h"
#include "model/Try.h"

namespace {

const QString kNotReplaced = QStringLiteral("Could not replace the clip.");

// A replacement that cannot take part: the command line, which named it, says why; the window
// passes over it.
Error passedOver(const QString &sentence)
{
    return Error {refusal::PassedOver {}, sentence};
}

// Either both pointers are set or both are null. They point into the project that was searched and
// last only as long as it stays unchanged.
struct Placed
{
    const Track *track = nullptr;
    const Clip *clip = nullptr;
};

Placed placed(const Project &project, const QUuid &clipID)
{
    const std::optional<Project::ClipLocation> at = project.locate(clipID);
    if (!at)
        return {};
    const Track &track = project.tracks.at(at->track);
    return {&track, &track.clips.at(at->clip)};
}

// `target` must have been found already: its clip and track are read without a test.
Result<void> mayTakeClip(const Project &project, const Placed &target, const QUuid &sourceID)
{
    const Placed source = placed(project, sourceID);
    if (!source.clip)
        return passedOver(kNotReplaced);
    // The source's own track must be unlocked too, since the replacement takes the clip off it.
    TRY(requireUnlocked(project, *source.track));
    const QString description = clipDescription(project, *source.clip);
    if (source.clip->isPlaceholder() || source.clip->isText())
        return passedOver(description + QStringLiteral(" carries no file to bring along."));
    if (source.clip->id == target.clip->id)
        return passedOver(QStringLiteral("A clip cannot replace itself."));
    // Compares the tracks, not the media: a movie's clip on an audio track cannot replace one on a
    // video track, although its file has a picture.
    if (source.track->kind != target.track->kind)
        return passedOver(
            description + QStringLiteral(" is on a ") + trackKindName(source.track->kind).toLower()
            + QStringLiteral(" track; it cannot replace a clip on ") + target.track->name + QLatin1Char('.'));
    return {};
}

} // namespace

Result<void> mayReplaceTarget(const Project &project, const QUuid &targetID)
{
    const Placed target = placed(project, targetID);
    if (!target.clip)
        return passedOver(kNotReplaced);
    TRY(requireUnlocked(project, *target.track));
    if (target.clip->isText())
        return passedOver(QStringLiteral("Text clips carry no file; use text-set."));
    return {};
}

Result<void> mayReplace(const Project &project, const ClipReplacement &replacement)
{
    TRY(mayReplaceTarget(project, replacement.targetID));
    // Cannot come back empty, because mayReplaceTarget() has just found this clip in the same
    // project.
    const Placed target = placed(project, replacement.targetID);
    if (const QUuid *sourceID = std::get_if<QUuid>(&replacement.source))
        return mayTakeClip(project, target, *sourceID);
    const MediaAsset &file = std::get<MediaAsset>(replacement.source);
    return mediaFitsTrack(file, target.track->kind, MediaArrival::replacing);
}

Result<ReplacedProject> replacedProject(Project project, const ClipReplacement &replacement)
{
    TRY(mayReplace(project, replacement));
    Project next = project;
    std::optional<Project::Replacement> made;
    if (const QUuid *sourceID = std::get_if<QUuid>(&replacement.source)) {
        // The source leaves its spot first: on a magnetic track the clips after it close up.
        const Clip source = *placed(next, *sourceID).clip;
        // `source` is a copy made beforehand, as the removal takes away the clip that placed()
        // pointed to.
        next.removeClip(source.id);
        made = next.replaceClip(replacement.targetID, source, replacement.fill);
    } else {
        const MediaAsset &file = std::get<MediaAsset>(replacement.source);
        // Media already known under this id stays as the project has it. New media joins in the
        // same copy as the swap, so both arrive in one commit or not at all.
        if (!next.assets.contains(file.id))
            next.assets.insert(file.id, file);
        made = next.replaceClipReturningFiller(replacement.targetID, file, replacement.fill);
    }
    // A failed swap drops `next` whole, including the source's removal and any media added above.
    if (!made || !made->ok)
        return passedOver(kNotReplaced);
    return ReplacedProject {std::move(next), *made};
}

Result<Project::Replacement> replaceClip(AppState &state, const ClipReplacement &replacement)
{
    const Placed target = placed(documentState(state).project(), replacement.targetID);
    // Noted before the commit, when the clip is still what it was; a filled slot could no longer
    // tell which name the step should have. A missing target gives false here and is refused on
    // the next line.
    const bool slot = target.clip && target.clip->isPlaceholder();
    TRY_LET(ReplacedProject next, replacedProject(documentState(state).project(), replacement));
    documentState(state).commitEdit(
        next.project, slot ? QStringLiteral("Replace Placeholder") : QStringLiteral("Replace Clip"));
    return next.made;
}
