/*
 * Turns the visible video tracks into a row of instructions, one for each stretch between
 * neighbouring clip edges that is long enough to matter, listing the layers to draw from the top
 * down. Clip edges are gathered and sorted, consecutive pairs become stretches, and the tracks'
 * covers tell which clip lies at a stretch's middle. videoPlan() does this for the whole timeline
 * and recut() for a span of a kept build, through the same helpers. Instructions and stretches are
 * parallel lists: an index found in one is used on the other.
 */
#include "model/json/IDKey.h"
#include "platform/av/composition/RangeReplace.h"
#include "render/captions/CaptionBurner.h"
#include "render/composition/ClipCover.h"
#include "render/composition/CompositionBuilder.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using av::CompositorInstruction;
using av::MediaTime;
using av::MediaTimeRange;

// Clip edges this close together make no stretch between them.
constexpr double shortestStretch = 0.0005;
// A track opacity this high draws fully opaque.
constexpr double opaque = 0.999;

// The scale that makes the filler, fitted inside the canvas, cover it whole.
ClipTransform fillTransform(const LoadedAsset &filler, const QSizeF &renderSize)
{
    ClipTransform transform;
    const double w = filler.displaySize.width();
    const double h = filler.displaySize.height();
    if (w > 0 && h > 0) {
        const double across = renderSize.width() / w;
        const double down = renderSize.height() / h;
        // placement() multiplies by the smaller ratio, so this quotient leaves the larger one. A
        // 100 by 100 filler on a 1920 by 1080 canvas gets 19.2 / 10.8, and placement() then scales
        // it by 19.2.
        transform.scale = std::max(across, down) / std::min(across, down);
    }
    return transform;
}

// A visible video track with clips, its composition track and its cover index.
struct VideoLayer
{
    // Borrowed from the project, which has to outlive the layer.
    const Track &track;
    int32_t trackID;
    ClipCover cover;
};

// The visible video tracks that have a composition track, top first, covered from `lower` to
// `upper`.
std::vector<VideoLayer> videoLayers(const Project &project, const IDHash<int32_t> &videoTrackIDs,
                                    double lower = -std::numeric_limits<double>::infinity(),
                                    double upper = std::numeric_limits<double>::infinity())
{
    std::vector<VideoLayer> layers;
    for (const Track &track : project.tracks) {
        const auto trackID = videoTrackIDs.constFind(track.id);
        if (track.kind == TrackKind::video && !track.isHidden && trackID != videoTrackIDs.constEnd())
            layers.push_back({track, trackID.value(), ClipCover(track, lower, upper)});
    }
    return layers;
}

// The clip edges of the visible video tracks, with 0 and the end, in order; those from `lower` to
// `upper` alone when given.
std::vector<double> boundaries(const Project &project, double duration,
                               double lower = -std::numeric_limits<double>::infinity(),
                               double upper = std::numeric_limits<double>::infinity())
{
    std::vector<double> times;
    const auto add = [&times, lower, upper](double time) {
        // Both ends count, so an edge lying exactly on a limit is kept and the cut can start or
        // stop there.
        if (lower <= time && time <= upper)
            times.push_back(time);
    };
    add(0);
    add(duration);
    for (const Track &track : project.tracks) {
        if (track.kind != TrackKind::video || track.isHidden)
            continue;
        // An edge past the duration counts as the duration, added above when the span holds it.
        const std::optional<ClipList::Run> run = track.clips.reaching(lower, upper);
        // Without a run the whole list is walked, and add() drops the edges outside the limits.
        const auto first = track.clips.begin() + (run ? run->first : 0);
        const auto last = run ? track.clips.begin() + run->last : track.clips.end();
        for (auto clip = first; clip != last; ++clip) {
            add(std::min(duration, clip->timelineStart));
            add(std::min(duration, clip->end()));
        }
    }
    std::sort(times.begin(), times.end());
    // Clips that abut give the same time twice, and so do clips on different tracks sharing an
    // edge.
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

float layerOpacity(const Track &track)
{
    // An opacity of 0.9995 becomes exactly 1, 0.5 stays as it is, and a negative one becomes 0.
    return track.opacity < opaque ? float(std::clamp(track.opacity, 0.0, 1.0)) : 1.0f;
}

QList<CompositorInstruction::Overlay> overlaysBetween(const QList<CompositorInstruction::Overlay> &overlays,
                                                      double a, double b)
{
    QList<CompositorInstruction::Overlay> during;
    for (const CompositorInstruction::Overlay &overlay : overlays) {
        // An overlay has to reach more than the shortest stretch into the span from both sides, so
        // one that merely touches an edge is not listed. Overlay edges do not cut stretches; a
        // listed overlay keeps its own times.
        if (overlay.end > a + shortestStretch && overlay.start < b - shortestStretch)
            during.append(overlay);
    }
    return during;
}

// The composition time of a stretch, negative seconds raised to 0.
MediaTimeRange rangeOf(const BuiltComposition::Stretch &stretch)
{
    const MediaTime start = MediaTime::fromSeconds(std::max(stretch.start, 0.0));
    const MediaTime end = MediaTime::fromSeconds(std::max(stretch.end, 0.0));
    // The length is taken between the two converted ends, not converted from seconds itself, so a
    // stretch ends on the same tick where the next one starts.
    return {start, end - start};
}

struct StretchSources
{
    const AssetStore &assets;
    std::vector<VideoLayer> layers;
    std::optional<CompositorInstruction::Layer> fillerLayer;
    QList<CompositorInstruction::Overlay> overlays;
    QSizeF renderSize;
};

CompositorInstruction stretch(const StretchSources &sources, double a, double b)
{
    // The middle stays clear of the edges, where two abutting clips meet and rounding could pick
    // the wrong one. What is found there holds for the whole stretch, since the stretches are cut
    // at the clip edges.
    const double middle = (a + b) * 0.5;
    QList<CompositorInstruction::Layer> layers;
    layers.reserve(qsizetype(sources.layers.size()) + 1);
    for (const VideoLayer &video : sources.layers) {
        if (auto layer = CompositionBuilder::layerAt(video.track, video.cover, video.trackID, middle,
                                                     sources.assets, sources.renderSize))
            layers.append(*layer);
    }
    // Layers run from the top down, so the filler goes last, behind the tracks.
    if (sources.fillerLayer)
        layers.append(*sources.fillerLayer);
    return CompositorInstruction(rangeOf({a, b}), layers, overlaysBetween(sources.overlays, a, b));
}

// The stretches between consecutive times, those too short left out, with their instructions.
void cut(const StretchSources &sources, const std::vector<double> &times,
         av::CompositorInstructions &instructions, QList<BuiltComposition::Stretch> &stretches)
{
    for (size_t next = 1; next < times.size(); ++next) {
        // For the times 0, 2, 2.0003 and 5 this gives the stretches 0 to 2 and 2.0003 to 5;
        // instruction and stretch are appended together to keep the lists parallel.
        if (times[next] - times[next - 1] > shortestStretch) {
            instructions.append(stretch(sources, times[next - 1], times[next]));
            stretches.append({times[next - 1], times[next]});
        }
    }
}

std::optional<CompositorInstruction::Layer>
fillerLayer(const AssetStore &assets, std::optional<int32_t> fillerTrackID, const QSizeF &renderSize)
{
    const std::optional<LoadedAsset> &filler = assets.filler();
    if (!fillerTrackID || !filler)
        return std::nullopt;
    const auto placement
        = CompositionBuilder::placement(*filler, fillTransform(*filler, renderSize), renderSize);
    // Covers the canvas uncropped and opaque.
    return CompositorInstruction::Layer {*fillerTrackID, placement.transform, std::nullopt, 1.0f};
}

// Lets the last stretch reach the composition's own end, which whole-tick inserts may put a little
// after the last clip edge.
void extendToEnd(av::CompositorInstructions &instructions, std::optional<MediaTime> end)
{
    // This only lengthens: an end at or before the last instruction's leaves it alone, which is
    // why reachEnd() resets the range first.
    if (!end || instructions.isEmpty() || *end <= instructions.last().timeRange().end())
        return;
    const CompositorInstruction &last = instructions.last();
    const MediaTime start = last.timeRange().start;
    instructions.last() = CompositorInstruction({start, *end - start}, last.layers(), last.overlays());
}

} // namespace

CompositionBuilder::VideoPlan CompositionBuilder::videoPlan(const Project &project, const AssetStore &assets,
                                                            const IDHash<int32_t> &videoTrackIDs,
                                                            std::optional<int32_t> fillerTrackID,
                                                            double duration, const Output &output,
                                                            std::optional<av::MediaTime> end)
{
    VideoPlan plan;
    av::VideoComposition &composition = plan.composition;
    composition.renderSize = output.renderSize.value_or(defaultRenderSize(project.aspect));
    // A frame rate of 0 or less counts as 1, which keeps the timescale positive.
    composition.frameDuration = MediaTime(1, std::max(output.frameRate, 1));
    composition.color = output.hdr && isHDR(project, assets) ? av::VideoColor::hlg() : av::VideoColor::sdr();

    const StretchSources sources {
        assets,
        videoLayers(project, videoTrackIDs),
        fillerLayer(assets, fillerTrackID, composition.renderSize),
        output.burnCaptions ? CaptionBurner::overlays(project, composition.renderSize)
                            : QList<CompositorInstruction::Overlay> {},
        composition.renderSize,
    };
    cut(sources, boundaries(project, duration), composition.instructions, plan.stretches);
    // Only the instruction grows; the last entry of the plan's stretches keeps the clip edge in
    // seconds, from which reachEnd() can start over.
    extendToEnd(composition.instructions, end);
    return plan;
}

void CompositionBuilder::recut(BuiltComposition &built, const Project &project, const AssetStore &assets,
                               double from, double to)
{
    QList<BuiltComposition::Stretch> &stretches = built.stretches;
    // Stretches that touch the span count as inside it. With stretches 0 to 2, 2 to 5, 5 to 9 and
    // 9 to 12, a span from 5.5 to 8 takes only the third, while one from 5 to 8 takes the second
    // too.
    const auto first
        = std::partition_point(stretches.cbegin(), stretches.cend(),
                               [from](const BuiltComposition::Stretch &s) { return s.end < from; });
    const auto last = std::partition_point(
        first, stretches.cend(), [to](const BuiltComposition::Stretch &s) { return s.start <= to; });
    // The new cuts must meet the stretches kept on either side, so the limits are those
    // neighbours' edges. These edges are not added by themselves: boundaries() has to find them
    // among the clips, so the span must take in whatever edges moved. With no neighbour the limit
    // is infinite, which lets in 0 or the duration.
    const double lower
        = first == stretches.cbegin() ? -std::numeric_limits<double>::infinity() : (first - 1)->end;
    const double upper = last == stretches.cend() ? std::numeric_limits<double>::infinity() : last->start;
    // Positions are taken as numbers because the iterators do not survive the replacement below.
    const qsizetype begin = first - stretches.cbegin();
    const qsizetype held = last - first;

    const QSizeF renderSize = built.videoComposition.renderSize;
    // No overlays are passed, so the instructions cut here carry no burnt captions.
    const StretchSources sources {
        assets,
        videoLayers(project, built.videoTrackIDs, lower, upper),
        fillerLayer(assets, built.fillerTrackID, renderSize),
        {},
        renderSize,
    };
    av::CompositorInstructions instructions;
    QList<BuiltComposition::Stretch> cuts;
    cut(sources, boundaries(project, built.duration, lower, upper), instructions, cuts);
    // The same index range goes from both lists, and as many entries come back into each.
    built.videoComposition.instructions.replace(begin, begin + held, instructions);
    av::replaceRange(stretches, begin, begin + held, cuts);
}

void CompositionBuilder::reachEnd(BuiltComposition &built)
{
    av::CompositorInstructions &instructions = built.videoComposition.instructions;
    if (instructions.isEmpty())
        return;
    const CompositorInstruction &last = instructions.last();
    // An earlier extension may now reach past the composition's end, so the last instruction first
    // returns to its own stretch and is then extended afresh. Its layers and overlays stay.
    instructions.last()
        = CompositorInstruction(rangeOf(built.stretches.last()), last.layers(), last.overlays());
    extendToEnd(instructions, built.composition.duration());
}

av::VideoComposition CompositionBuilder::videoComposition(const Project &project, const AssetStore &assets,
                                                          const IDHash<int32_t> &videoTrackIDs,
                                                          std::optional<int32_t> fillerTrackID,
                                                          double duration, const Output &output,
                                                          std::optional<av::MediaTime> end)
{
    return videoPlan(project, assets, videoTrackIDs, fillerTrackID, duration, output, end).composition;
}

std::optional<CompositorInstruction::Layer>
CompositionBuilder::layerAt(const Track &track, const ClipCover &cover, int32_t trackID, double time,
                            const AssetStore &assets, const QSizeF &renderSize)
{
    const Clip *clip = cover.at(time);
    if (!clip)
        return std::nullopt;
    Placement placement;
    if (clip->isPlaceholder()) {
        const std::optional<LoadedAsset> &filler = assets.filler();
        if (!filler)
            return std::nullopt;
        // A placeholder shows the filler covering the canvas; the clip's own framing is not used.
        placement = CompositionBuilder::placement(*filler, fillTransform(*filler, renderSize), renderSize);
    } else {
        const LoadedAsset *asset = assets.find(clip->assetID);
        // A clip whose media the store does not hold adds no layer, so the tracks below show
        // through.
        if (!asset)
            return std::nullopt;
        placement = CompositionBuilder::placement(*asset, clip->transform, renderSize);
    }
    return CompositorInstruction::Layer {trackID, placement.transform, placement.cropRect,
                                         layerOpacity(track)};
}
