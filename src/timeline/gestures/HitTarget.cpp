/*
 * Resolves a view point to the item under it by narrowing: the ruler band, then the row, then the
 * row's track, then one item on that track. hitTarget does the narrowing and passes the track to
 * captionAt or clipAt. Both compare x in view coordinates, taking the scroll off each item's
 * bounds, while y gets the scroll added because rows are laid out in scrolled content.
 */
#include "timeline/gestures/HitTarget.h"

#include "timeline/scene/ClipParts.h"

#include <algorithm>
#include <cmath>

namespace timeline {

namespace {

HitTarget captionAt(const Track &track, double x, const SceneView &view)
{
    if (!track.subtitles)
        return HitTarget::empty();
    const QList<CaptionBar> &bars = track.subtitles->bars;
    // Walked from the end, so of overlapping bars the later one in the list wins.
    for (qsizetype i = bars.size() - 1; i >= 0; --i) {
        const CaptionBar &bar = bars.at(i);
        const double x0 = Metrics::x(bar.start, view.pixelsPerSecond) - view.scrollX;
        const double x1 = x0 + (bar.end - bar.start) * view.pixelsPerSecond;
        if (x0 <= x && x < x1)
            return HitTarget::caption(bar.id, track.id);
    }
    return HitTarget::empty();
}

HitTarget clipAt(const Track &track, const RowLayout &row, QPointF point, const SceneView &view)
{
    for (qsizetype i = track.clips.size() - 1; i >= 0; --i) {
        const Clip &clip = track.clips.at(i);
        const double x0 = Metrics::x(clip.timelineStart, view.pixelsPerSecond) - view.scrollX;
        const double x1 = x0 + clip.length() * view.pixelsPerSecond;
        if (!(x0 <= point.x() && point.x() < x1))
            continue;
        if (!track.isLocked) {
            // Tested before the volume band, so a level line's ends trim instead of changing
            // volume.
            const double zone = Hits::trimZone(x1 - x0);
            if (point.x() - x0 < zone)
                return HitTarget::clip(clip.id, Edge::leading);
            if (x1 - point.x() < zone)
                return HitTarget::clip(clip.id, Edge::trailing);
        }
        if (clipHasAudio(clip, track, view.assets)
            && std::abs(point.y() + view.scrollY - (row.y + levelLineOffset(clip.volume, row.height)))
                <= Hits::volumeReach)
            return HitTarget::volume(clip.id);
        return HitTarget::clip(clip.id);
    }
    return HitTarget::empty();
}

} // namespace

std::optional<QUuid> HitTarget::hoveredClip() const
{
    return kind == Kind::clip || kind == Kind::volume ? std::optional(clipID) : std::nullopt;
}

double Hits::trimZone(double width)
{
    // A box 12 points wide gets zones of 4, leaving 4 in the middle; from 27 points on, each zone
    // stays at 9.
    return std::min(width / 3, widestTrimZone);
}

HitTarget hitTarget(QPointF point, const Project &shown, const QList<RowLayout> &rows, const SceneView &view)
{
    // Uses the unscrolled y, so a row scrolled up beneath the ruler cannot be hit through it.
    if (point.y() < Metrics::rulerHeight)
        return HitTarget::ruler();
    const std::optional<RowLayout> row = Metrics::rowAt(rows, point.y() + view.scrollY);
    const Track *track = row ? shown.track(row->trackID) : nullptr;
    if (!track)
        return HitTarget::empty();
    if (track->kind == TrackKind::subtitles)
        return captionAt(*track, point.x(), view);
    return clipAt(*track, *row, point, view);
}

} // namespace timeline
