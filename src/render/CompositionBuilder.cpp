#include "CompositionBuilder.h"

#include "LaneEnds.h"
#include "platform/av/TrackInsertions.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using av::MediaTime;
using av::MediaTimeRange;

// The filler movie is 60 s long; longer stretches of black are laid as several chunks of it.
constexpr double fillerChunk = 60;
// Stretches of black this short or shorter are not laid.
constexpr double shortestFiller = 0.0005;
// A sound lane is free for a clip that starts at most this long before the lane's last end.
constexpr double laneTolerance = 0.001;
// Sound this short or shorter is not placed.
constexpr double shortestSound = 0.01;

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

// How much of `length` seconds from `start` lies before the timeline's end.
double lengthWithin(double start, double length, double duration)
{
    return std::min(length, duration - start);
}

void add(Insertions &insertions, const LoadedAsset &asset, const av::AssetTrack &source, double sourceStart,
         double length, double at)
{
    const MediaTimeRange range {MediaTime::compositionTime(sourceStart), MediaTime::compositionTime(length)};
    insertions.append(
        {range, asset.avAsset, source.streamIndex, source.type, MediaTime::compositionTime(at)});
}

// Adds `length` seconds of black from `start` as chunks of the filler movie.
void addFiller(Insertions &insertions, const LoadedAsset &filler, double start, double length)
{
    for (double offset = 0; offset < length - shortestFiller;) {
        const double chunk = std::min(length - offset, fillerChunk);
        add(insertions, filler, *filler.videoTrack, 0, chunk, start + offset);
        offset += chunk;
    }
}

const LoadedAsset *usableFiller(const AssetStore &assets)
{
    const std::optional<LoadedAsset> &filler = assets.filler();
    return filler && filler->videoTrack ? &*filler : nullptr;
}

// Lays the track's pictures on composition track `trackID`: its clips' media, its slots as black.
void placePictures(BuiltComposition &built, int32_t trackID, const Track &track, const AssetStore &assets)
{
    const LoadedAsset *filler = usableFiller(assets);
    Insertions insertions;
    insertions.reserve(track.clips.size());
    for (const Clip &clip : track.clips) {
        const double length = lengthWithin(clip.timelineStart, clip.length(), built.duration);
        if (clip.isPlaceholder()) {
            if (filler)
                addFiller(insertions, *filler, clip.timelineStart, length);
            continue;
        }
        const LoadedAsset *asset = assets.find(clip.assetID);
        if (asset && asset->videoTrack)
            add(insertions, *asset, *asset->videoTrack, clip.sourceStart, length, clip.timelineStart);
    }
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
        const LoadedAsset *asset = assets.find(clip.assetID);
        if (!asset || !asset->audioTrack)
            continue;
        double length = lengthWithin(clip.timelineStart, clip.length(), built.duration);
        length = std::min(length, asset->media.duration - clip.sourceStart);
        if (!(length > shortestSound))
            continue;
        const qsizetype free = ends.firstFreeAt(clip.timelineStart + laneTolerance);
        if (free == lanes.size()) {
            const std::optional<int32_t> trackID = newLane();
            if (!trackID)
                return false;
            lanes.append(Lane {*trackID, {}});
        }
        Lane &lane = lanes[free];
        ends.setEnd(free, clip.timelineStart + length);
        add(lane.insertions, *asset, *asset->audioTrack, clip.sourceStart, length, clip.timelineStart);
        built.audioTrackIDs.insert(clip.id, lane.trackID);
    }
    for (const Lane &lane : lanes)
        av::insertTimeRanges(*built.composition.track(lane.trackID), lane.insertions);
    return true;
}

void addSound(BuiltComposition &built, const Track &track, const AssetStore &assets)
{
    placeSound(built, track, assets, [&built] { return built.composition.addTrack(av::TrackType::audio); });
}

// The sound lanes of the track's clips in `built`, in the order they were made.
QList<int32_t> lanesOf(const BuiltComposition &built, const Track &track)
{
    QList<int32_t> lanes;
    for (const Clip &clip : track.clips) {
        const auto lane = built.audioTrackIDs.constFind(clip.id);
        if (lane != built.audioTrackIDs.constEnd())
            lanes.append(lane.value());
    }
    std::sort(lanes.begin(), lanes.end());
    lanes.erase(std::unique(lanes.begin(), lanes.end()), lanes.end());
    return lanes;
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
    const LoadedAsset *filler = usableFiller(assets);
    if (!filler)
        return;
    const int32_t trackID = built.composition.addTrack(av::TrackType::video);
    Insertions insertions;
    addFiller(insertions, *filler, 0, built.duration);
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
    QList<QList<int32_t>> lanes;
    for (qsizetype t : tracks) {
        const Track &before = was.tracks.at(t);
        const Track &after = now.tracks.at(t);
        if (drawsPictures(before) != drawsPictures(after))
            return false;
        if (after.kind == TrackKind::video && (usesHDR(before, assets) || usesHDR(after, assets)))
            return false;
        lanes.append(lanesOf(built, before));
    }
    // All the old clips go first: a clip that moved between two of the tracks lands in the second.
    for (qsizetype t : tracks) {
        for (const Clip &clip : was.tracks.at(t).clips)
            built.audioTrackIDs.remove(clip.id);
    }
    std::optional<std::pair<double, double>> span;
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        const Track &before = was.tracks.at(tracks.at(i));
        const Track &after = now.tracks.at(tracks.at(i));
        if (drawsPictures(after)) {
            const int32_t trackID = built.videoTrackIDs.value(after.id);
            *built.composition.track(trackID) = av::CompositionTrack(trackID, av::TrackType::video);
            placePictures(built, trackID, after, assets);
            if (const auto changed = changedSpan(before, after))
                span = span ? std::pair {std::min(span->first, changed->first),
                                         std::max(span->second, changed->second)}
                            : *changed;
        }
        if (!relaySound(built, after, assets, lanes.at(i)))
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
