#include "CompositionBuilder.h"

#include <algorithm>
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

struct Lane
{
    int32_t trackID = 0;
    double end = 0;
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

bool insert(av::Composition &composition, int32_t trackID, const LoadedAsset &asset,
            const av::AssetTrack &source, double sourceStart, double length, double at)
{
    const MediaTimeRange range {MediaTime::compositionTime(sourceStart), MediaTime::compositionTime(length)};
    return composition.track(trackID)->insertTimeRange(range, asset.avAsset, source,
                                                       MediaTime::compositionTime(at));
}

// Lays `length` seconds of black from `start` as chunks of the filler movie.
void insertFiller(av::Composition &composition, int32_t trackID, const LoadedAsset &filler, double start,
                  double length)
{
    for (double offset = 0; offset < length - shortestFiller;) {
        const double chunk = std::min(length - offset, fillerChunk);
        insert(composition, trackID, filler, *filler.videoTrack, 0, chunk, start + offset);
        offset += chunk;
    }
}

const LoadedAsset *usableFiller(const AssetStore &assets)
{
    const std::optional<LoadedAsset> &filler = assets.filler();
    return filler && filler->videoTrack ? &*filler : nullptr;
}

void addPicture(BuiltComposition &built, const Track &track, const AssetStore &assets)
{
    if (track.kind != TrackKind::video || track.isHidden || track.clips.isEmpty())
        return;
    const int32_t trackID = built.composition.addTrack(av::TrackType::video);
    built.videoTrackIDs.insert(track.id, trackID);
    const LoadedAsset *filler = usableFiller(assets);
    for (const Clip &clip : track.clips) {
        const double length = lengthWithin(clip.timelineStart, clip.length(), built.duration);
        if (clip.isPlaceholder()) {
            if (filler)
                insertFiller(built.composition, trackID, *filler, clip.timelineStart, length);
            continue;
        }
        const LoadedAsset *asset = assets.find(clip.assetID);
        if (asset && asset->videoTrack)
            insert(built.composition, trackID, *asset, *asset->videoTrack, clip.sourceStart, length,
                   clip.timelineStart);
    }
}

// The first lane free at `start`, else a new one.
Lane &laneFor(QList<Lane> &lanes, av::Composition &composition, double start)
{
    for (Lane &lane : lanes) {
        if (lane.end <= start + laneTolerance)
            return lane;
    }
    lanes.append(Lane {composition.addTrack(av::TrackType::audio), 0});
    return lanes.last();
}

// The track's clips in order of start, equal starts in array order.
std::vector<const Clip *> clipsByStart(const Track &track)
{
    std::vector<const Clip *> clips;
    clips.reserve(size_t(track.clips.size()));
    for (const Clip &clip : track.clips)
        clips.push_back(&clip);
    std::stable_sort(clips.begin(), clips.end(),
                     [](const Clip *a, const Clip *b) { return a->timelineStart < b->timelineStart; });
    return clips;
}

// Every track's sound, muted and hidden ones too: muting is the audio mix's business.
void addSound(BuiltComposition &built, const Track &track, const AssetStore &assets)
{
    QList<Lane> lanes;
    for (const Clip *placed : clipsByStart(track)) {
        const Clip &clip = *placed;
        const LoadedAsset *asset = assets.find(clip.assetID);
        if (!asset || !asset->audioTrack)
            continue;
        double length = lengthWithin(clip.timelineStart, clip.length(), built.duration);
        length = std::min(length, asset->media.duration - clip.sourceStart);
        if (!(length > shortestSound))
            continue;
        Lane &lane = laneFor(lanes, built.composition, clip.timelineStart);
        lane.end = clip.timelineStart + length;
        insert(built.composition, lane.trackID, *asset, *asset->audioTrack, clip.sourceStart, length,
               clip.timelineStart);
        built.audioTrackIDs.insert(clip.id, lane.trackID);
    }
}

void addFillerTrack(BuiltComposition &built, const AssetStore &assets)
{
    const LoadedAsset *filler = usableFiller(assets);
    if (!filler)
        return;
    const int32_t trackID = built.composition.addTrack(av::TrackType::video);
    insertFiller(built.composition, trackID, *filler, 0, built.duration);
    built.fillerTrackID = trackID;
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

bool CompositionBuilder::isHDR(const Project &project, const AssetStore &assets)
{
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
