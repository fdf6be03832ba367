/*
 * Lays a changed stretch of one track's sound again on the lane it already has. The sounds of the
 * stretch are gathered from both versions of the track and turned into pieces, and SpanRelay swaps
 * the old pieces for the new on that lane. Before the swap, the new sounds are tested for order
 * and overlap together with the nearest sound on each side, and those neighbours are compared with
 * what the lane really holds. Clip ids are noted in `audioTrackIDs` only once the swap has
 * succeeded.
 */
#include "render/composition/SoundStretch.h"

#include "render/composition/ClipPieces.h"

namespace {

// How far from the stretch the sound before it and the one after it are looked for.
constexpr qsizetype nearbyClips = 8;

// Points into the clip list it was read from, so it must not outlive that list.
struct PlacedSound
{
    const Clip *clip = nullptr;
    ClipPieces::Sound sound;

    av::TimeRangeInsertion piece() const { return ClipPieces::soundPiece(*clip, sound); }
};

std::optional<PlacedSound> soundAt(const Clip &clip, double duration, const AssetStore &assets)
{
    const std::optional<ClipPieces::Sound> sound = ClipPieces::soundOf(clip, duration, assets);
    return sound ? std::optional<PlacedSound>(PlacedSound {&clip, *sound}) : std::nullopt;
}

// Takes clips from `first` up to but not including `last`. Clips without sound are left out, so
// the result can be shorter than the range, or empty.
QList<PlacedSound> soundsOf(const ClipList &clips, qsizetype first, qsizetype last, double duration,
                            const AssetStore &assets)
{
    QList<PlacedSound> sounds;
    for (auto clip = clips.begin() + first; clip != clips.begin() + last; ++clip) {
        if (const std::optional<PlacedSound> placed = soundAt(*clip, duration, assets))
            sounds.append(*placed);
    }
    return sounds;
}

// The nearest sound from clip `from` on, stepping by `step`: found, none up to the list's edge,
// or unknown (an outer none) when no sound lies within reach.
std::optional<std::optional<PlacedSound>> nearestSound(const ClipList &clips, qsizetype from, qsizetype step,
                                                       double duration, const AssetStore &assets)
{
    // With `head` 0 the search backwards starts at -1, so the loop never runs and the answer is
    // "no sound before".
    for (qsizetype index = from, looked = 0; index >= 0 && index < clips.size(); index += step, ++looked) {
        // Tested after the list's bounds: eight silent clips and then the edge still count as
        // "none", while a ninth clip makes the answer unknown.
        if (looked == nearbyClips)
            return std::nullopt;
        if (const std::optional<PlacedSound> placed = soundAt(clips.at(index), duration, assets))
            return placed;
    }
    return std::optional<PlacedSound>();
}

// Whether placing `sounds` in order after `before`, then `after`, keeps each on the lane: every one
// starts no earlier than the one before it, and no earlier than the lane's end, within its tolerance.
bool stayOnOneLane(const std::optional<PlacedSound> &before, const QList<PlacedSound> &sounds,
                   const std::optional<PlacedSound> &after)
{
    std::optional<double> start;
    std::optional<double> end;
    // A sound at 2 lasting 3 sets `end` to 5, so the next may start from 5 less the tolerance on.
    const auto follows = [&](const PlacedSound &placed) {
        const double at = placed.clip->timelineStart;
        if ((start && at < *start) || (end && *end > at + ClipPieces::laneTolerance))
            return false;
        start = at;
        end = at + placed.sound.length;
        return true;
    };
    // The result can be dropped: with no start or end noted yet, the first call can't fail.
    if (before)
        follows(*before);
    for (const PlacedSound &placed : sounds) {
        if (!follows(placed))
            return false;
    }
    return !after || follows(*after);
}

ClipPieces::Insertions piecesOf(const QList<PlacedSound> &sounds)
{
    ClipPieces::Insertions pieces;
    for (const PlacedSound &placed : sounds)
        pieces.append(placed.piece());
    return pieces;
}

std::optional<av::TimeRangeInsertion> pieceOf(const std::optional<PlacedSound> &placed)
{
    return placed ? std::optional<av::TimeRangeInsertion>(placed->piece()) : std::nullopt;
}

} // namespace

bool relaySoundStretch(BuiltComposition &built, const Track &before, const Track &after,
                       const SpanRelay::Stretch &stretch, const AssetStore &assets)
{
    const double duration = built.duration;
    const QList<PlacedSound> was
        = soundsOf(before.clips, stretch.head, before.clips.size() - stretch.tail, duration, assets);
    const QList<PlacedSound> now
        = soundsOf(after.clips, stretch.head, after.clips.size() - stretch.tail, duration, assets);
    const QList<int32_t> lanes = built.soundLanes.value(after.id);
    // With no lane there is nothing to swap, so this succeeds only when the stretch has no sound
    // now.
    if (lanes.isEmpty())
        return now.isEmpty();
    const auto previous = nearestSound(after.clips, stretch.head - 1, -1, duration, assets);
    const auto next = nearestSound(after.clips, after.clips.size() - stretch.tail, 1, duration, assets);
    if (lanes.size() != 1 || !previous || !next || !stayOnOneLane(*previous, now, *next))
        return false;
    av::CompositionTrack &lane = *built.composition.track(lanes.first());
    // The neighbours are compared before `relay` changes the lane. The test for an emptied lane
    // can only come after it, so false may leave the lane changed.
    if (!SpanRelay::laysLastBefore(lane, stretch.from, pieceOf(*previous))
        || (stretch.to && !SpanRelay::laysFirstFrom(lane, *stretch.to, pieceOf(*next)))
        || !SpanRelay::relay(lane, piecesOf(was), piecesOf(now), stretch) || lane.segments().isEmpty())
        return false;
    for (const PlacedSound &placed : now)
        built.audioTrackIDs.insert(placed.clip->id, lanes.first());
    return true;
}
