#include "render/composition/CompositionBuilder.h"

#include "platform/av/composition/TrackInsertions.h"
#include "render/composition/ClipPieces.h"
#include "render/composition/LaneEnds.h"
#include "render/composition/SoundStretch.h"
#include "render/composition/SpanRelay.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using av::MediaTime;
using av::MediaTimeRange;

// Ranges bound for one composition track, inserted together (av::insertTimeRanges()): overlapping
// clips then cost n log n rather than n squared.
using Insertions = QList<av::TimeRangeInsertion>;

// A sound lane and the ranges bound for it; LaneEnds keeps where it ends.
struct Lane
{
    int32_t trackID = 0;
    Insertions insertions;
};

// The greater of the video and audio durations, held to the longest timeline we build.
double timelineDuration(const Project &project)
{
    const double duration = std::max(project.videoDuration(), project.audioDuration());
    if (!(duration > 0))
        return 0;
    return std::min(duration, CompositionBuilder::maximumDuration);
}

// Lays the track's pictures on composition track `trackID`: its clips' media, its slots as black.
void placePictures(BuiltComposition &built, int32_t trackID, const Track &track, const AssetStore &assets)
{
    Insertions insertions;
    insertions.reserve(track.clips.size());
    for (const Clip &clip : track.clips)
        ClipPieces::addPicture(insertions, clip, built.duration, assets);
    av::insertTimeRanges(*built.composition.track(trackID), insertions);
}

bool drawsPictures(const Track &track)
{
    return track.kind == TrackKind::video && !track.isHidden && !track.clips.isEmpty();
}

void addPicture(BuiltComposition &built, const Track &track, const AssetStore &assets)
{
    if (!drawsPictures(track))
        return;
    const int32_t trackID = built.composition.addTrack(av::TrackType::video);
    built.videoTrackIDs.insert(track.id, trackID);
    placePictures(built, trackID, track, assets);
}

// The track's clips in order of start, equal starts in array order.
std::vector<const Clip *> clipsByStart(const Track &track)
{
    std::vector<const Clip *> clips;
    clips.reserve(size_t(track.clips.size()));
    for (const Clip &clip : track.clips)
        clips.push_back(&clip);
    const auto byStart = [](const Clip *a, const Clip *b) { return a->timelineStart < b->timelineStart; };
    // A free track keeps its clips in order of start.
    if (!std::is_sorted(clips.cbegin(), clips.cend(), byStart))
        std::stable_sort(clips.begin(), clips.end(), byStart);
    return clips;
}

// Places every clip's sound on the first lane free at its start, taking a new lane from `newLane`
// when none is; false when `newLane` has none to give. Muted and hidden tracks too: muting is the
// audio mix's business.
bool placeSound(BuiltComposition &built, const Track &track, const AssetStore &assets,
                const std::function<std::optional<int32_t>()> &newLane)
{
    const std::vector<const Clip *> clips = clipsByStart(track);
    LaneEnds ends(qsizetype(clips.size()));
    QList<Lane> lanes;
    for (const Clip *placed : clips) {
        const Clip &clip = *placed;
        const std::optional<ClipPieces::Sound> sound = ClipPieces::soundOf(clip, built.duration, assets);
        if (!sound)
            continue;
        const qsizetype free = ends.firstFreeAt(clip.timelineStart + ClipPieces::laneTolerance);
        if (free == lanes.size()) {
            const std::optional<int32_t> trackID = newLane();
            if (!trackID)
                return false;
            lanes.append(Lane {*trackID, {}});
        }
        Lane &lane = lanes[free];
        ends.setEnd(free, clip.timelineStart + sound->length);
        lane.insertions.append(ClipPieces::soundPiece(clip, *sound));
        built.audioTrackIDs.insert(clip.id, lane.trackID);
    }
    QList<int32_t> laneIDs;
    for (const Lane &lane : lanes) {
        av::insertTimeRanges(*built.composition.track(lane.trackID), lane.insertions);
        laneIDs.append(lane.trackID);
    }
    if (!laneIDs.isEmpty())
        built.soundLanes.insert(track.id, laneIDs);
    return true;
}

void addSound(BuiltComposition &built, const Track &track, const AssetStore &assets)
{
    placeSound(built, track, assets, [&built] { return built.composition.addTrack(av::TrackType::audio); });
}

// Lays the track's sound again on `lanes`, the lanes it had; false when it now needs another number
// of them.
bool relaySound(BuiltComposition &built, const Track &track, const AssetStore &assets,
                const QList<int32_t> &lanes)
{
    for (int32_t lane : lanes)
        *built.composition.track(lane) = av::CompositionTrack(lane, av::TrackType::audio);
    qsizetype used = 0;
    const bool placed = placeSound(built, track, assets, [&lanes, &used]() -> std::optional<int32_t> {
        return used < lanes.size() ? std::optional<int32_t>(lanes.at(used++)) : std::nullopt;
    });
    return placed && used == lanes.size();
}

// Whether any loaded asset is high-dynamic-range: most stores hold none, and then no clip needs to
// be looked up.
bool holdsHDR(const AssetStore &assets)
{
    const IDHash<LoadedAsset> &loaded = assets.loaded();
    return std::any_of(loaded.cbegin(), loaded.cend(), [](const LoadedAsset &asset) { return asset.isHDR; });
}

// Whether any clip of the track plays a high-dynamic-range asset.
bool usesHDR(const Track &track, const AssetStore &assets)
{
    return holdsHDR(assets)
        && std::any_of(track.clips.cbegin(), track.clips.cend(), [&assets](const Clip &clip) {
               const LoadedAsset *asset = assets.find(clip.assetID);
               return asset && asset->isHDR;
           });
}

// The span of timeline seconds where the two versions of a track differ: from the first clip that
// differs to the last, in either version; none when they hold the same clips.
std::optional<std::pair<double, double>> changedSpan(const Track &was, const Track &now)
{
    const ClipList &before = was.clips;
    const ClipList &after = now.clips;
    const ClipList::Difference differing = ClipList::difference(before, after);
    std::optional<std::pair<double, double>> span;
    for (const ClipList *clips : {&before, &after}) {
        const auto last = clips->end() - differing.tail;
        for (auto clip = clips->begin() + differing.head; clip != last; ++clip) {
            span = span
                ? std::pair {std::min(span->first, clip->timelineStart), std::max(span->second, clip->end())}
                : std::pair {clip->timelineStart, clip->end()};
        }
    }
    return span;
}

void addFillerTrack(BuiltComposition &built, const AssetStore &assets)
{
    const LoadedAsset *filler = ClipPieces::usableFiller(assets);
    if (!filler)
        return;
    const int32_t trackID = built.composition.addTrack(av::TrackType::video);
    Insertions insertions;
    ClipPieces::addFiller(insertions, *filler, 0, built.duration);
    av::insertTimeRanges(*built.composition.track(trackID), insertions);
    built.fillerTrackID = trackID;
}

// Whether the timeline keeps the length `built` has with only `tracks` changed: none of them reached
// its end before or passes it now, so a track left as it was still ends it.
bool keepsLength(const BuiltComposition &built, const Project &was, const Project &now,
                 const QList<qsizetype> &tracks)
{
    return std::all_of(tracks.cbegin(), tracks.cend(), [&](qsizetype t) {
        const Track &before = was.tracks.at(t);
        if (before.kind != TrackKind::video && before.kind != TrackKind::audio)
            return true;
        return before.end() < built.duration && now.tracks.at(t).end() <= built.duration;
    });
}

// The pictures the clips of `clips` from `first` up to `last` lay.
Insertions picturesOf(const ClipList &clips, qsizetype first, qsizetype last, double duration,
                      const AssetStore &assets)
{
    Insertions insertions;
    for (auto clip = clips.begin() + first; clip != clips.begin() + last; ++clip)
        ClipPieces::addPicture(insertions, *clip, duration, assets);
    return insertions;
}

// Lays the track's pictures again: the changed stretch alone where it can, else the whole track.
void relayPictures(BuiltComposition &built, const Track &before, const Track &after,
                   const SpanRelay::Stretch &stretch, const AssetStore &assets)
{
    const int32_t trackID = built.videoTrackIDs.value(after.id);
    av::CompositionTrack &track = *built.composition.track(trackID);
    const Insertions was
        = picturesOf(before.clips, stretch.head, before.clips.size() - stretch.tail, built.duration, assets);
    const Insertions now
        = picturesOf(after.clips, stretch.head, after.clips.size() - stretch.tail, built.duration, assets);
    if (SpanRelay::relay(track, was, now, stretch))
        return;
    track = av::CompositionTrack(trackID, av::TrackType::video);
    placePictures(built, trackID, after, assets);
}

// Drops the lane of each clip of the stretch's earlier version.
void forgetSounds(BuiltComposition &built, const Track &before, const SpanRelay::Stretch &stretch)
{
    for (auto clip = before.clips.begin() + stretch.head; clip != before.clips.end() - stretch.tail; ++clip)
        built.audioTrackIDs.remove(clip->id);
}

} // namespace

std::optional<BuiltComposition> CompositionBuilder::build(const Project &project, const AssetStore &assets,
                                                          const Output &output)
{
    BuiltComposition built;
    built.duration = timelineDuration(project);
    if (built.duration <= 0)
        return std::nullopt;
    for (const Track &track : project.tracks) {
        addPicture(built, track, assets);
        addSound(built, track, assets);
    }
    addFillerTrack(built, assets);
    const MediaTime end = built.composition.duration();
    VideoPlan plan
        = videoPlan(project, assets, built.videoTrackIDs, built.fillerTrackID, built.duration, output, end);
    built.videoComposition = std::move(plan.composition);
    built.stretches = std::move(plan.stretches);
    built.isHDR = output.hdr && isHDR(project, assets);
    built.audioMix = audioMix(project, built.audioTrackIDs);
    built.renderSize = output.renderSize.value_or(defaultRenderSize(project.aspect));
    return built;
}

bool CompositionBuilder::retime(BuiltComposition &built, const Project &was, const Project &now,
                                const QList<qsizetype> &tracks, const AssetStore &assets)
{
    if (!keepsLength(built, was, now, tracks) && timelineDuration(now) != built.duration)
        return false;
    QList<std::optional<SpanRelay::Stretch>> stretches;
    for (qsizetype t : tracks) {
        const Track &before = was.tracks.at(t);
        const Track &after = now.tracks.at(t);
        if (drawsPictures(before) != drawsPictures(after))
            return false;
        if (after.kind == TrackKind::video && (usesHDR(before, assets) || usesHDR(after, assets)))
            return false;
        stretches.append(SpanRelay::stretchBetween(before, after));
    }
    // All the old clips go first: a clip that moved between two of the tracks lands in the second.
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        if (const std::optional<SpanRelay::Stretch> &stretch = stretches.at(i))
            forgetSounds(built, was.tracks.at(tracks.at(i)), *stretch);
    }
    std::optional<std::pair<double, double>> span;
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        const Track &before = was.tracks.at(tracks.at(i));
        const Track &after = now.tracks.at(tracks.at(i));
        const std::optional<SpanRelay::Stretch> &stretch = stretches.at(i);
        if (!stretch)
            continue;
        if (drawsPictures(after)) {
            relayPictures(built, before, after, *stretch, assets);
            if (const auto changed = changedSpan(before, after))
                span = span ? std::pair {std::min(span->first, changed->first),
                                         std::max(span->second, changed->second)}
                            : *changed;
        }
        if (!relaySoundStretch(built, before, after, *stretch, assets)
            && !relaySound(built, after, assets, built.soundLanes.value(after.id)))
            return false;
    }
    if (span)
        recut(built, now, assets, span->first, span->second);
    reachEnd(built);
    return true;
}

bool CompositionBuilder::isHDR(const Project &project, const AssetStore &assets)
{
    if (!holdsHDR(assets))
        return false;
    for (const Track &track : project.tracks) {
        if (track.kind != TrackKind::video)
            continue;
        for (const Clip &clip : track.clips) {
            const LoadedAsset *asset = assets.find(clip.assetID);
            if (asset && asset->isHDR)
                return true;
        }
    }
    return false;
}
