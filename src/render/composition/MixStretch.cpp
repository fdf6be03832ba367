/*
 * Rewrites only the volume changes of the clips that differ between two versions of a track. The
 * old clips' changes are generated again and compared with what the lane holds; if they match, the
 * new clips' changes take their place. The mix is written to only after the last check, so a
 * refusal leaves it as it was.
 */
#include "render/composition/MixStretch.h"

#include "render/composition/ClipPieces.h"
#include "render/composition/SpanRelay.h"

#include <algorithm>

namespace {

using av::MediaTime;

bool sameLevels(const Track &a, const Track &b)
{
    return a.volume == b.volume && a.isMuted == b.isMuted && a.isSolo == b.isSolo && a.ducks == b.ducks;
}

} // namespace

bool remixStretch(av::AudioMix &mix, const Track &was, const Track &now, const BuiltComposition &built,
                  const AssetStore &assets, const QList<CompositionBuilder::DuckRange> &duckRanges,
                  bool anySolo)
{
    const QList<int32_t> lanes = built.soundLanes.value(now.id);
    // A changed level would alter the shared clips' changes too, and several lanes would leave it
    // open which one holds a clip.
    if (lanes.size() != 1 || !sameLevels(was, now))
        return false;
    const auto held = std::find_if(mix.inputParameters.begin(), mix.inputParameters.end(),
                                   [&lanes](const auto &p) { return p.trackID() == lanes.first(); });
    const std::optional<SpanRelay::Stretch> stretch = SpanRelay::stretchBetween(was, now);
    // With the lane found and no stretch between the versions, the mix is already right.
    if (held == mix.inputParameters.end() || !stretch)
        return held != mix.inputParameters.end();
    av::AudioMixInputParameters before(lanes.first());
    for (auto clip = was.clips.begin() + stretch->head; clip != was.clips.end() - stretch->tail; ++clip) {
        // The build's track table is already laid for the new version, so the earlier clips are
        // asked for their sound directly.
        if (ClipPieces::soundOf(*clip, built.duration, assets))
            CompositionBuilder::writeClipMix(before, was, *clip, duckRanges, anySolo);
    }
    av::AudioMixInputParameters after(lanes.first());
    for (auto clip = now.clips.begin() + stretch->head; clip != now.clips.end() - stretch->tail; ++clip) {
        if (built.audioTrackIDs.contains(clip->id))
            CompositionBuilder::writeClipMix(after, now, *clip, duckRanges, anySolo);
    }
    const MediaTime from = MediaTime::fromSeconds(std::max(stretch->from, 0.0));
    const std::optional<MediaTime> to
        = stretch->to ? std::optional(MediaTime::fromSeconds(std::max(*stretch->to, 0.0))) : std::nullopt;
    const qsizetype first = held->firstFrom(from);
    const qsizetype last = to ? held->firstFrom(*to) : held->changes().size();
    const QList<av::VolumeChange> &changes = after.changes();
    // New changes must start within the replaced span, or the lane would lose its time order.
    const bool within = changes.isEmpty()
        || (!(changes.first().range.start < from) && (!to || changes.last().range.start < *to));
    // The four-iterator comparison also fails when the counts differ.
    if (last < first || !within
        || !std::equal(held->changes().cbegin() + first, held->changes().cbegin() + last,
                       before.changes().cbegin(), before.changes().cend()))
        return false;
    held->replace(first, last, changes);
    return true;
}
