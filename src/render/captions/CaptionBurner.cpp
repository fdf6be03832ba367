/*
 * Turns a project into a flat list of timed bitmaps. The timeline is cut at the edges of video
 * clips, the top clip of each stretch decides whether a name plate is needed, and the tracks that
 * take part then add their texts and caption bars. Items without a bitmap or a positive length are
 * left out.
 */
#include "render/captions/CaptionBurner.h"

#include "render/captions/CaptionRenderer.h"
#include "render/captions/PlacedImages.h"

#include <algorithm>
#include <set>

namespace {

// Seconds. Clips meeting at 2.0 and 2.0003 leave a sliver that is skipped as no real gap.
constexpr double kTolerance = 0.0005;

using Overlay = av::CompositorInstruction::Overlay;

// Checking the subtitles here is what lets overlays dereference them later without a test.
bool takesPart(const Track &track)
{
    if (track.isHidden)
        return false;
    if (track.kind == TrackKind::text)
        return !track.clips.isEmpty();
    return track.kind == TrackKind::subtitles && track.subtitles && !track.subtitles->bars.isEmpty();
}

void addTextClips(const Track &track, const QSizeF &size, QList<Overlay> &overlays)
{
    for (const Clip &clip : track.clips) {
        // The negated comparison also turns away a length that is not a number.
        if (!clip.text || !(clip.length() > 0))
            continue;
        if (auto placed = PlacedImages::text(*clip.text, size))
            overlays.append({clip.timelineStart, clip.timelineStart + clip.length(), std::move(*placed)});
    }
}

void addCaptionBars(const SubtitleData &subtitles, const QSizeF &size, QList<Overlay> &overlays)
{
    for (const CaptionBar &bar : subtitles.bars) {
        if (!(bar.start < bar.end))
            continue;
        if (auto placed = CaptionRenderer::render(bar.text, subtitles.style, subtitles.placement, size))
            overlays.append({bar.start, bar.end, *placed});
    }
}

} // namespace

QList<CaptionBurner::Plate> CaptionBurner::placeholderPlates(const Project &project)
{
    // The set sorts the cuts and drops duplicates. It holds at least 0, so taking the element
    // after the first is valid even for an empty project, where the loop below does not run.
    std::set<double> cuts {0, std::max(project.videoDuration(), project.audioDuration())};
    for (const Track &track : project.tracks) {
        if (track.kind != TrackKind::video)
            continue;
        for (const Clip &clip : track.clips) {
            cuts.insert(clip.timelineStart);
            cuts.insert(clip.timelineStart + clip.length());
        }
    }
    QList<Plate> plates;
    for (auto a = cuts.begin(), b = std::next(a); b != cuts.end(); ++a, ++b) {
        if (!(*b - *a > kTolerance))
            continue;
        // No clip edge lies between two neighbouring cuts, so the middle answers for the whole
        // stretch.
        const std::optional<Project::VisibleClip> top = project.topVideoClip((*a + *b) / 2);
        if (!top || !top->clip.placeholderName)
            continue;
        // The tolerance bridges skipped slivers: a plate ending at 2.0 is extended by a stretch of
        // the same name starting at 2.0003.
        if (!plates.isEmpty() && plates.last().name == *top->clip.placeholderName
            && std::abs(plates.last().end - *a) <= kTolerance)
            plates.last().end = *b;
        else
            plates.append({*top->clip.placeholderName, *a, *b});
    }
    return plates;
}

QList<av::CompositorInstruction::Overlay> CaptionBurner::overlays(const Project &project,
                                                                  const QSizeF &renderSize)
{
    QList<const Track *> taking;
    for (const Track &track : project.tracks)
        if (takesPart(track))
            taking.append(&track);
    const QList<Plate> plates = placeholderPlates(project);
    if (taking.isEmpty() && plates.isEmpty())
        return {};
    const double W = renderSize.width();
    const double H = renderSize.height();
    if (!(W > 0) || !(H > 0))
        return {};

    QList<Overlay> overlays;
    for (const Plate &plate : plates) {
        const auto bitmap = CaptionRenderer::bitmap(plate.name, CaptionStyle::placeholder(), renderSize, 1);
        if (!bitmap)
            continue;
        const double w = bitmap->size.width();
        const double h = bitmap->size.height();
        // Centred on whole pixels: a plate 301 wide in a 1920 frame would start at 809.5 and is
        // put at 810.
        overlays.append({plate.start,
                         plate.end,
                         {bitmap->image, QRectF(roundPixel((W - w) / 2), roundPixel((H - h) / 2), w, h),
                          bitmap->margin}});
    }
    for (auto track = taking.crbegin(); track != taking.crend(); ++track) {
        if ((*track)->kind == TrackKind::text)
            addTextClips(**track, renderSize, overlays);
        else
            addCaptionBars(*(*track)->subtitles, renderSize, overlays);
    }
    return overlays;
}
