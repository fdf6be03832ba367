/*
 * Puts media into an existing clip's place while the clip keeps its id. Both public roads turn
 * away missing slots and texts through refusedAsSlot(), then hand over to swap(), which changes
 * the clip and, if asked, fills the time left over with a new placeholder. A slot need not be a
 * placeholder: a clip with media can be replaced the same way.
 */
#include "model/project/Project.h"

#include "model/project/TimelineTolerances.h"

#include <algorithm>

namespace {

// The slot's unused rest as a named placeholder, starting where the new media ends.
Clip remainderPlaceholder(const Clip &slot, double length, const std::optional<QString> &formerName)
{
    Clip filler = Clip::newPlaceholder(formerName.value_or(QStringLiteral("Placeholder")), length);
    // The slot passed in already holds the new media, so its end is where the filler begins.
    filler.timelineStart = slot.end();
    return filler;
}

bool refusedAsSlot(const Project &project, const QUuid &slotID)
{
    const std::optional<Project::ClipLocation> at = project.locate(slotID);
    return !at || project.tracks[at->track].clips[at->clip].isText();
}

} // namespace

Project::Replacement Project::swap(const QUuid &slotID, const QUuid &assetID, double sourceStart,
                                   double available, std::optional<float> volume,
                                   const ClipTransform &transform, bool fill)
{
    const std::optional<ClipLocation> before = locate(slotID);
    if (!before)
        return {};
    // A copy, because the update below overwrites the length and name still needed for the filler.
    const Clip slot = tracks[before->track].clips[before->clip];
    // Media of 4 seconds in a 10 second slot uses 4 and leaves 6; longer media is cut to the slot.
    // The result is never below kShortestPiece.
    const double used = std::max(std::min(available, slot.length()), kShortestPiece);
    updateClip(slotID, [&](Clip &c) {
        c.assetID = assetID;
        c.placeholderName.reset();
        c.sourceStart = sourceStart;
        c.sourceEnd = sourceStart + used;
        c.volume = volume.value_or(c.volume);
        c.transform = transform;
    });

    Replacement outcome {true, std::nullopt};
    const double rest = slot.length() - used;
    if (fill && rest >= kShortestPiece) {
        // Looked up again, since updateClip() has normalized the track and the old position may no
        // longer hold.
        const ClipLocation at = *locate(slotID);
        Track &track = tracks[at.track];
        const Clip filler = remainderPlaceholder(track.clips[at.clip], rest, slot.placeholderName);
        track.clips.insert(track.isMagnetic ? at.clip + 1 : track.clips.size(), filler);
        track.normalize();
        outcome.filler = filler.id;
    }
    clampAudioToTimeline();
    return outcome;
}

std::optional<Project::Replacement> Project::replaceClip(const QUuid &slotID, const Clip &withClip,
                                                         bool fillingRemainder)
{
    if (withClip.isPlaceholder() || withClip.isText() || refusedAsSlot(*this, slotID))
        return std::nullopt;
    return swap(slotID, withClip.assetID, withClip.sourceStart, withClip.length(), withClip.volume,
                withClip.transform, fillingRemainder);
}

std::optional<Project::Replacement>
Project::replaceClipReturningFiller(const QUuid &slotID, const MediaAsset &with, bool fillingRemainder)
{
    if (refusedAsSlot(*this, slotID))
        return std::nullopt;
    const double available = with.kind == MediaKind::image ? kImageSourceLength : with.duration;
    // Plays from the start of the asset with default framing, and the missing volume keeps the
    // slot's own level.
    return swap(slotID, with.id, 0, available, std::nullopt, ClipTransform {}, fillingRemainder);
}
