/*
 * Turns clips into range insertions, each naming a source stream, the range read from it and the
 * time it is laid at. Picture and sound both cut the clip's length at the timeline's end and share
 * one helper, where seconds become media times. Sound takes two steps: soundOf() decides whether
 * there is enough to lay and how long it is, and soundPiece() makes the insertion from that
 * answer.
 */
#include "render/composition/ClipPieces.h"

#include <algorithm>

namespace {

using av::MediaTime;

// The filler movie is 60 s long; longer stretches of black are laid as several chunks of it.
constexpr double fillerChunk = 60;
// Stretches of black this short or shorter are not laid.
constexpr double shortestFiller = 0.0005;
// Sound this short or shorter is not placed.
constexpr double shortestSound = 0.01;

av::TimeRangeInsertion piece(const LoadedAsset &asset, const av::AssetTrack &source, double sourceStart,
                             double length, double at)
{
    const av::MediaTimeRange range {MediaTime::compositionTime(sourceStart),
                                    MediaTime::compositionTime(length)};
    return {range, asset.avAsset, source.streamIndex, source.type, MediaTime::compositionTime(at)};
}

// How much of `length` seconds from `start` lies before the timeline's end.
double lengthWithin(double start, double length, double duration)
{
    // On a timeline of 10 seconds, a 5 second clip starting at 8 keeps 2.
    return std::min(length, duration - start);
}

} // namespace

namespace ClipPieces {

void addFiller(Insertions &insertions, const LoadedAsset &filler, double start, double length)
{
    // 150 seconds become chunks of 60, 60 and 30, each read from the filler's beginning. The
    // margin in the condition also keeps a tiny rounding remainder from becoming a chunk of its
    // own, and a length of zero or less lays nothing.
    for (double offset = 0; offset < length - shortestFiller;) {
        const double chunk = std::min(length - offset, fillerChunk);
        // Needs a filler with a video track, which usableFiller() checks for.
        insertions.append(piece(filler, *filler.videoTrack, 0, chunk, start + offset));
        offset += chunk;
    }
}

const LoadedAsset *usableFiller(const AssetStore &assets)
{
    const std::optional<LoadedAsset> &filler = assets.filler();
    return filler && filler->videoTrack ? &*filler : nullptr;
}

void addPicture(Insertions &insertions, const Clip &clip, double duration, const AssetStore &assets)
{
    const double length = lengthWithin(clip.timelineStart, clip.length(), duration);
    if (clip.isPlaceholder()) {
        if (const LoadedAsset *filler = usableFiller(assets))
            addFiller(insertions, *filler, clip.timelineStart, length);
        return;
    }
    const LoadedAsset *asset = assets.find(clip.assetID);
    if (asset && asset->videoTrack)
        insertions.append(piece(*asset, *asset->videoTrack, clip.sourceStart, length, clip.timelineStart));
}

std::optional<Sound> soundOf(const Clip &clip, double duration, const AssetStore &assets)
{
    const LoadedAsset *asset = assets.find(clip.assetID);
    if (!asset || !asset->audioTrack)
        return std::nullopt;
    double length = lengthWithin(clip.timelineStart, clip.length(), duration);
    // Sound may end before the clip does: a source of 12 seconds entered at 9 has 3 left, however
    // long the clip.
    length = std::min(length, asset->media.duration - clip.sourceStart);
    if (!(length > shortestSound))
        return std::nullopt;
    return Sound {asset, length};
}

av::TimeRangeInsertion soundPiece(const Clip &clip, const Sound &sound)
{
    return piece(*sound.asset, *sound.asset->audioTrack, clip.sourceStart, sound.length, clip.timelineStart);
}

} // namespace ClipPieces
