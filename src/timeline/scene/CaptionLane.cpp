// The caption bars of subtitles tracks: one rounded bar per caption on its track's row, labelled
// only while in view.

#include "kit/Palette.h"
#include "timeline/scene/TimelineScene.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <utility>

namespace timeline {

namespace {

// The label starts hidden, to be shown once it has a bitmap. Selection is read here at creation;
// laying out an existing bar again leaves its border as it is.
CaptionLayers newBar(bool selected)
{
    CaptionLayers layers;
    layers.container.background = kit::colour(kit::Colour::captionLane);
    layers.container.cornerRadius = 5;
    layers.border.borderColor = kit::colour(kit::Colour::bright);
    layers.border.borderWidth = 2;
    layers.border.cornerRadius = 5;
    layers.border.hidden = !selected;
    layers.label.hidden = true;
    return layers;
}

double finiteOr(double value, double otherwise)
{
    return std::isfinite(value) ? value : otherwise;
}

} // namespace

// Reuses the layers of captions already known by id and creates the others, then indexes the bars
// by their x extent for the label pass. `memo.row` must be set beforehand.
void TimelineScene::layoutTrackCaptions(const Track &track, const SceneView &view, TrackMemo &memo)
{
    if (!track.subtitles || track.subtitles->bars.isEmpty())
        return;
    const QList<CaptionBar> &bars = track.subtitles->bars;
    const double top = memo.row.y + 3;
    const double height = memo.row.height - 6;
    const double opacity = track.isHidden ? 0.35 : 1;
    const double scale = view.pixelsPerSecond;
    QList<IntervalIndex::Entry> entries;
    entries.reserve(bars.size());
    for (qsizetype b = 0; b < bars.size(); ++b) {
        const CaptionBar &bar = bars.at(b);
        memo.ids.append(bar.id);
        auto found = m_captionLayers.find(bar.id);
        if (found == m_captionLayers.end())
            found = m_captionLayers.insert(bar.id, newBar(view.selectedCaption == bar.id));
        // At 40 points a second, a caption from 2 to 3.5 s starts 80 points past the left pad and
        // is 59 wide, the missing point parting it from a bar that follows directly. Very short,
        // reversed or non-finite lengths end up 2 wide.
        const double x = finiteOr(bar.start * scale + Metrics::leftPad, Metrics::leftPad);
        const double width = std::max(finiteOr(scale * (bar.end - bar.start) - 1, 0), 2.0);
        found->container.frame = QRectF(x, top, width, height);
        found->container.opacity = opacity;
        found->border.frame = QRectF(0, 0, width, height);
        found->label.hidden = true;
        // The entry carries the bar's position in the list, which the label pass uses to find its
        // text; the index must be rebuilt when the list changes.
        entries.append({x, x + width, bar.id, b});
    }
    memo.index = IntervalIndex(std::move(entries));
    refreshCaptionLabels(track, view, memo);
}

// After a scroll, looks only at the bars met by the edges that moved, relying on the labels and
// span left by the previous call. Otherwise hides all labels it had shown and starts afresh from
// the bars in view.
void TimelineScene::refreshCaptionLabels(const Track &track, const SceneView &view, TrackMemo &memo,
                                         bool scrolled)
{
    const std::pair span(view.scrollX, view.scrollX + view.width);
    // Stored in both modes, so that the next scroll compares with the span last labelled.
    const std::pair was = std::exchange(memo.labelSpan, span);
    const auto label = [&](const IntervalIndex::Entry &entry) {
        CaptionLayers &layers = m_captionLayers[entry.id];
        const bool inView = entry.left < span.second && entry.right > span.first;
        if (inView && layers.container.frame.width() > 18) {
            layoutCaptionLabel(layers, track.subtitles->bars.at(entry.position), view);
            // `labelled` holds exactly the bars given a label, so a bar leaving view is hidden
            // once and the others are left alone.
            memo.labelled.insert(entry.id);
        } else if (memo.labelled.remove(entry.id)) {
            layers.label.hidden = true;
        }
    };
    if (scrolled && track.subtitles) {
        memo.index.forEachAcrossMovedEdges(was, span, label);
        return;
    }
    // Looked up with find, since operator[] would create layers for a caption that no longer has
    // any.
    for (const QUuid &id : std::as_const(memo.labelled)) {
        if (const auto found = m_captionLayers.find(id); found != m_captionLayers.end())
            found->label.hidden = true;
    }
    memo.labelled.clear();
    if (track.subtitles)
        memo.index.forEachMeeting(span.first, span.second, label);
}

void TimelineScene::layoutCaptionLabel(CaptionLayers &layers, const CaptionBar &bar, const SceneView &view)
{
    const double width = layers.container.frame.width();
    // The x position is not part of the key, so moving a bar keeps its bitmap, and width changes
    // within the same whole point do too.
    const QString key = bar.text + QLatin1Char('|') + QString::number(qint64(width)) + QLatin1Char('|')
        + QString::number(view.backingScale);
    if (key != layers.labelKey) {
        layers.labelKey = key;
        // No wider than the text needs: a long bar at a high zoom would otherwise ask for a
        // bitmap as wide as the bar, hundreds of thousands of points.
        const double needed = std::ceil(BadgeRenderer::labelTextWidth(bar.text)) + 1;
        // With text needing 61 points, a bar 500 wide asks for 61, while one 40 wide asks for 32
        // and gets an ellipsis.
        const double labelWidth = std::min({width - 8, needed, BadgeRenderer::maxTileWidth});
        layers.label.contents = BadgeRenderer::captionTile(
            bar.text, labelWidth, layers.container.frame.height(), view.backingScale);
    }
    // Takes the tile's own size, not `labelWidth`, because tiles are rounded up to whole points
    // and would be squeezed otherwise. Runs also when the key is unchanged, as the label may have
    // been hidden meanwhile.
    layers.label.frame = QRectF(QPointF(5, 0), layers.label.contents.pointSize);
    layers.label.hidden = false;
}

} // namespace timeline
