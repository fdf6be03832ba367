/*
 * Plans the picture side of a composition: which layers are drawn, and how, in each stretch of
 * time between clip edges. videoPlan() gathers the visible tracks, the filler and the overlays
 * once, cuts the timeline at the edges from boundaries() and has stretch() make one instruction
 * per piece. layerAt() decides a single track's layer at a given time and is also what an in-place
 * update uses, so both arrive at the same layers. Stretches are recorded in parallel with the
 * instructions and must keep the same order and count.
 */
#include "CaptionBurner.h"
#include "ClipCover.h"
#include "CompositionBuilder.h"
#include "model/IDKey.h"

#include <algorithm>
#include <vector>

namespace {

using av::CompositorInstruction;
using av::MediaTime;

// Clip edges this close together make no stretch between them.
constexpr double shortestStretch = 0.0005;
// A track opacity this high draws fully opaque.
constexpr double opaque = 0.999;

// The scale that makes the filler, fitted inside the canvas, cover it whole.
ClipTransform fillTransform(const LoadedAsset &filler, const QSizeF &renderSize)
{
    // Left at its defaults when the filler has no usable size, which also avoids dividing by zero.
    ClipTransform transform;
    const double w = filler.displaySize.width();
    const double h = filler.displaySize.height();
    if (w > 0 && h > 0) {
        const double across = renderSize.width() / w;
        const double down = renderSize.height() / h;
        // Fitting uses the smaller ratio and covering needs the larger, so their quotient is the
        // extra scale. A 100 by 100 filler on a 200 by 100 canvas has ratios 2 and 1: fitted it is
        // 100 wide, and scale 2 makes it 200.
        transform.scale = std::max(across, down) / std::min(across, down);
    }
    return transform;
}

// A visible video track with clips, its composition track and its cover index.
struct VideoLayer
{
    // Refers into the project, which must outlive the layer.
    const Track &track;
    int32_t trackID;
    ClipCover cover;
};

// The visible video tracks that have a composition track, top first.
std::vector<VideoLayer> videoLayers(const Project &project, const IDHash<int32_t> &videoTrackIDs)
{
    // Project order is kept, and it becomes the stacking order of the layers in each instruction.
    std::vector<VideoLayer> layers;
    for (const Track &track : project.tracks) {
        const auto trackID = videoTrackIDs.constFind(track.id);
        if (track.kind == TrackKind::video && !track.isHidden && trackID != videoTrackIDs.constEnd())
            layers.push_back({track, trackID.value(), ClipCover(track)});
    }
    return layers;
}

// The clip edges of the visible video tracks, with 0 and the end, in order.
std::vector<double> boundaries(const Project &project, double duration)
{
    std::vector<double> times {0, duration};
    for (const Track &track : project.tracks) {
        if (track.kind != TrackKind::video || track.isHidden)
            continue;
        for (const Clip &clip : track.clips) {
            // Edges past the end are pulled back to it. A clip lying wholly beyond the end gives
            // the same time twice, which unique() then removes.
            times.push_back(std::min(duration, clip.timelineStart));
            times.push_back(std::min(duration, clip.end()));
        }
    }
    std::sort(times.begin(), times.end());
    // Removes exact duplicates only; edges that are merely close are left for videoPlan() to skip.
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

float layerOpacity(const Track &track)
{
    // An opacity of 0.9995 becomes exactly 1, while 0.5 stays as it is and negative values become
    // 0.
    return track.opacity < opaque ? float(std::clamp(track.opacity, 0.0, 1.0)) : 1.0f;
}

QList<CompositorInstruction::Overlay> overlaysBetween(const QList<CompositorInstruction::Overlay> &overlays,
                                                      double a, double b)
{
    QList<CompositorInstruction::Overlay> during;
    for (const CompositorInstruction::Overlay &overlay : overlays) {
        // An overlay must reach into the stretch by more than the tolerance. For a stretch of 2–5
        // s, one that ends at 2.0004 s is left out, while one from 4.9 to 7 s is kept here and
        // again in the next stretch.
        if (overlay.end > a + shortestStretch && overlay.start < b - shortestStretch)
            during.append(overlay);
    }
    return during;
}

struct StretchSources
{
    // Borrowed for the length of one videoPlan() call.
    const AssetStore &assets;
    std::vector<VideoLayer> layers;
    std::optional<CompositorInstruction::Layer> fillerLayer;
    QList<CompositorInstruction::Overlay> overlays;
    QSizeF renderSize;
};

CompositorInstruction stretch(const StretchSources &sources, double a, double b)
{
    // No visible clip edge lies between two neighbouring boundaries, so the clip at the middle is
    // the one for the whole stretch. The middle also stays clear of rounding at the edges.
    const double middle = (a + b) * 0.5;
    QList<CompositorInstruction::Layer> layers;
    for (const VideoLayer &video : sources.layers) {
        if (auto layer = CompositionBuilder::layerAt(video.track, video.cover, video.trackID, middle,
                                                     sources.assets, sources.renderSize))
            layers.append(*layer);
    }
    // Goes last, beneath every track, so black shows wherever no track covers the canvas.
    if (sources.fillerLayer)
        layers.append(*sources.fillerLayer);
    const MediaTime start = MediaTime::fromSeconds(std::max(a, 0.0));
    // The length is taken as the difference of two converted ends rather than converted from b -
    // a, so a stretch ends on exactly the tick where a neighbour sharing that edge starts.
    const MediaTime end = MediaTime::fromSeconds(std::max(b, 0.0));
    return CompositorInstruction({start, end - start}, layers, overlaysBetween(sources.overlays, a, b));
}

std::optional<CompositorInstruction::Layer>
fillerLayer(const AssetStore &assets, std::optional<int32_t> fillerTrackID, const QSizeF &renderSize)
{
    const std::optional<LoadedAsset> &filler = assets.filler();
    if (!fillerTrackID || !filler)
        return std::nullopt;
    // The filler is scaled up to cover the canvas, since merely fitting it would leave bars when
    // the shapes differ.
    const auto placement
        = CompositionBuilder::placement(*filler, fillTransform(*filler, renderSize), renderSize);
    return CompositorInstruction::Layer {*fillerTrackID, placement.transform, std::nullopt, 1.0f};
}

// Lets the last stretch reach the composition's own end, which whole-tick inserts may put a little
// after the last clip edge.
void extendToEnd(QList<CompositorInstruction> &instructions, std::optional<MediaTime> end)
{
    // Only ever lengthens: an end at or before the last instruction's leaves everything as it is.
    if (!end || instructions.isEmpty() || *end <= instructions.last().timeRange().end())
        return;
    const CompositorInstruction &last = instructions.last();
    const MediaTime start = last.timeRange().start;
    // The recorded stretch keeps its shorter end, so its midpoint still gives the clip this
    // instruction was made from.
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
    // A frame rate of zero or less is treated as one frame a second, which keeps the timescale
    // valid.
    composition.frameDuration = MediaTime(1, std::max(output.frameRate, 1));
    // HLG needs both the setting and a high-dynamic-range asset on a video track; otherwise the
    // output is SDR.
    composition.color = output.hdr && isHDR(project, assets) ? av::VideoColor::hlg() : av::VideoColor::sdr();

    const StretchSources sources {
        assets,
        videoLayers(project, videoTrackIDs),
        fillerLayer(assets, fillerTrackID, composition.renderSize),
        output.burnCaptions ? CaptionBurner::overlays(project, composition.renderSize)
                            : QList<CompositorInstruction::Overlay> {},
        composition.renderSize,
    };
    // Has at least two entries for a positive duration, so a timeline without visible clips still
    // gets one stretch from 0 to the end, drawn from the filler if there is one.
    const std::vector<double> times = boundaries(project, duration);
    for (size_t next = 1; next < times.size(); ++next) {
        if (times[next] - times[next - 1] > shortestStretch) {
            composition.instructions.append(stretch(sources, times[next - 1], times[next]));
            // Appended under the same condition as the instruction, which is what keeps the two
            // lists index for index.
            plan.stretches.append({times[next - 1], times[next]});
        }
    }
    extendToEnd(composition.instructions, end);
    return plan;
}

av::VideoComposition CompositionBuilder::videoComposition(const Project &project, const AssetStore &assets,
                                                          const IDHash<int32_t> &videoTrackIDs,
                                                          std::optional<int32_t> fillerTrackID,
                                                          double duration, const Output &output,
                                                          std::optional<av::MediaTime> end)
{
    // For callers that do not patch instructions later and so have no use for the stretches.
    return videoPlan(project, assets, videoTrackIDs, fillerTrackID, duration, output, end).composition;
}

std::optional<CompositorInstruction::Layer>
CompositionBuilder::layerAt(const Track &track, const ClipCover &cover, int32_t trackID, double time,
                            const AssetStore &assets, const QSizeF &renderSize)
{
    const Clip *clip = cover.at(time);
    // A gap in the track gives no layer, so whatever lies beneath shows through.
    if (!clip)
        return std::nullopt;
    Placement placement;
    if (clip->isPlaceholder()) {
        const std::optional<LoadedAsset> &filler = assets.filler();
        if (!filler)
            return std::nullopt;
        // A placeholder draws as full-canvas black and ignores the clip's own transform.
        placement = CompositionBuilder::placement(*filler, fillTransform(*filler, renderSize), renderSize);
    } else {
        const LoadedAsset *asset = assets.find(clip->assetID);
        // A clip whose media is not loaded is left out like a gap instead of failing the whole
        // plan.
        if (!asset)
            return std::nullopt;
        placement = CompositionBuilder::placement(*asset, clip->transform, renderSize);
    }
    // Opacity comes from the track, so it also applies to placeholders. Whether the track is
    // hidden is not checked here; videoLayers() filters such tracks beforehand.
    return CompositorInstruction::Layer {trackID, placement.transform, placement.cropRect,
                                         layerOpacity(track)};
}
