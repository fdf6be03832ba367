/*
 * Edits the clips on a project's tracks: change, remove, split, overwrite and slip. The project's
 * methods find a clip by its id, alter the track's list and then call normalize() on that track.
 * Removing a clip or switching magnetism also runs clampAudioToTimeline(), which goes over every
 * audio track, not just the edited one. Positions found before normalize() should be looked up
 * again after it.
 */
#include "model/project/Project.h"

#include "model/project/Levels.h"
#include "model/project/TimelineTolerances.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Cuts the part before 0 off an audio track's clips and drops the ones left too short.
void clampToTimeline(Track &track)
{
    // A track already inside keeps its list, so views that compare storage see it unchanged.
    const auto inside = [](const Clip &c) { return c.timelineStart >= 0 && c.length() >= kShortestPiece; };
    if (std::all_of(track.clips.cbegin(), track.clips.cend(), inside)) {
        track.normalize();
        return;
    }
    ClipList kept;
    for (Clip c : std::as_const(track.clips)) {
        if (c.timelineStart < 0) {
            // Moving the source start by the same amount keeps the rest in place: a clip at -2
            // showing source 5 to 10 becomes one at 0 showing 7 to 10, and still ends at 3.
            c.sourceStart -= c.timelineStart;
            c.timelineStart = 0;
        }
        // Tested after the cut, so a clip that lay wholly before 0 now has a negative length and
        // is dropped here.
        if (c.length() >= kShortestPiece)
            kept.append(c);
    }
    track.clips = kept;
    track.normalize();
}

// What an overwrite from `start` to `end` leaves of a clip: its head, its tail, both or neither.
ClipList piecesOutside(const Clip &c, double start, double end)
{
    ClipList pieces;
    // A head or tail has to be longer than kShortestPiece to be kept, so an overwrite leaves no
    // slivers. With a clip over 0 to 10 and an overwrite from 4 to 6, the head keeps 0 to 4 and
    // the tail 6 to 10.
    if (c.timelineStart < start - kShortestPiece) {
        Clip head = c;
        head.sourceEnd = c.sourceStart + (start - c.timelineStart);
        pieces.append(head);
    }
    if (end + kShortestPiece < c.end()) {
        Clip tail = c;
        // The head keeps the clip's id, so the tail takes a fresh one to keep ids unique when both
        // remain.
        tail.id = QUuid::createUuid();
        tail.sourceStart = c.sourceStart + (end - c.timelineStart);
        tail.timelineStart = end;
        pieces.append(tail);
    }
    return pieces;
}

} // namespace

void Project::updateClip(const QUuid &clipID, const std::function<void(Clip &)> &change)
{
    const std::optional<ClipLocation> at = locate(clipID);
    if (!at)
        return;
    Track &track = tracks[at->track];
    Clip &clip = track.clips[at->clip];
    change(clip);
    // Applied after the callback, so whatever level it sets is held to the range: 2.0 becomes 1.5
    // and NaN becomes 0.
    clip.volume = heldLevel(clip.volume);
    track.normalize();
}

void Project::removeClip(const QUuid &clipID)
{
    const std::optional<ClipLocation> at = locate(clipID);
    if (!at || tracks[at->track].isLocked)
        return;
    Track &track = tracks[at->track];
    track.clips.removeAt(at->clip);
    track.normalize();
    clampAudioToTimeline();
}

void Project::setMagnetic(const QUuid &trackID, bool magnetic)
{
    if (Track *target = track(trackID)) {
        target->isMagnetic = magnetic;
        target->normalize();
    }
    clampAudioToTimeline();
}

void Project::clampAudioToTimeline()
{
    for (Track &track : tracks) {
        if (track.kind == TrackKind::audio)
            clampToTimeline(track);
    }
}

std::optional<QUuid> Project::split(const std::optional<QUuid> &preferring,
                                    const std::optional<QUuid> &fallbackTrack, double at)
{
    QList<qsizetype> candidates;
    // The preferred clip only chooses which track is tried first; the clip cut is the one found at
    // the time on that track. Next come the fallback track and the video tracks from the last to
    // the first. A track listed twice does no harm, since a refused cut changes nothing.
    if (preferring) {
        if (const std::optional<ClipLocation> preferred = locate(*preferring))
            candidates.append(preferred->track);
    }
    if (fallbackTrack) {
        if (const std::optional<qsizetype> fallback = trackIndex(*fallbackTrack))
            candidates.append(*fallback);
    }
    for (qsizetype i = tracks.size() - 1; i >= 0; --i) {
        if (tracks[i].kind == TrackKind::video)
            candidates.append(i);
    }
    for (const qsizetype index : std::as_const(candidates)) {
        if (tracks[index].isLocked)
            continue;
        if (const std::optional<QUuid> piece = splitClip(index, at))
            return piece;
    }
    return std::nullopt;
}

std::optional<QUuid> Project::splitClip(qsizetype trackIndex, double at)
{
    Track &track = tracks[trackIndex];
    const std::optional<qsizetype> index = track.clipIndex(at);
    if (!index || !track.clips[*index].splitsAt(at))
        return std::nullopt;
    // A copy, because the list entry it comes from is overwritten below. Cutting a clip at 10 with
    // source 3 to 9 at time 12 gives a left piece with source 3 to 5 under the old id, and a right
    // piece at 12 with source 5 to 9 under a new one.
    const Clip original = track.clips[*index];
    const double offset = at - original.timelineStart;

    Clip left = original;
    left.sourceEnd = original.sourceStart + offset;
    Clip right = original;
    right.id = QUuid::createUuid();
    right.sourceStart = original.sourceStart + offset;
    right.timelineStart = original.timelineStart + offset;
    track.clips[*index] = left;
    track.clips.insert(*index + 1, right);
    track.normalize();
    return right.id;
}

void Track::overwrite(const Clip &take)
{
    const double start = take.timelineStart;
    const double end = take.end();
    ClipList result;
    for (const Clip &c : std::as_const(clips)) {
        // The take's own earlier copy is left out, so a clip moved within its track is not cut
        // against itself.
        if (c.id == take.id)
            continue;
        // Clips that merely touch the take, or overlap it by no more than the tolerance, stay
        // whole.
        if (c.end() <= start + kTimeTolerance || end - kTimeTolerance <= c.timelineStart)
            result.append(c);
        else
            result.append(piecesOutside(c, start, end));
    }
    result.append(take);
    clips = result;
    normalize();
}

std::optional<double> Project::slipClip(const QUuid &clipID, double toSourceStart)
{
    const std::optional<ClipLocation> at = locate(clipID);
    if (!at)
        return std::nullopt;
    const Clip &clip = tracks[at->track].clips[at->clip];
    if (clip.isPlaceholder() || clip.isText())
        return std::nullopt;
    const double length = clip.length();
    // Written so that NaN becomes 0 as well as negative values.
    const double wanted = toSourceStart > 0 ? toSourceStart : 0;
    // The latest start that still fills the clip's length: 4 seconds of a 10 second asset can
    // start at 6 at most, so a wish for 8 gives 6. Media shorter than the clip leaves no room and
    // gives 0.
    const double room = std::max(maxSourceTime(clip) - length, 0.0);
    const double start = std::min(wanted, room);
    updateClip(clipID, [start, length](Clip &c) {
        c.sourceStart = start;
        c.sourceEnd = start + length;
    });
    return start;
}

double Project::maxSourceTime(const Clip &clip) const
{
    if (clip.isPlaceholder() || clip.isText())
        return kLongestGeneratedSource;
    const auto asset = assets.constFind(clip.assetID);
    // With the asset unknown, the clip's present source end is the limit, so slipping can move it
    // earlier but not later.
    if (asset == assets.constEnd())
        return clip.sourceEnd;
    return asset->kind == MediaKind::image ? kImageSourceLength : asset->duration;
}
