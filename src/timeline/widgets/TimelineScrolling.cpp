// Scrolling: a pass like any other, but the rows' pixels move with the scroll instead of being
// painted again, as a list or a text view scrolls. Everything the view draws lies on the rows'
// grid except the ruler, the hints of empty rows, the recording lane and the gestures' labels.

#include "TimelineView.h"

#include "timeline/scene/RowLayout.h"

#include <cmath>

using namespace timeline;

void TimelineView::scrollTime(double by)
{
    if (by == 0)
        return;
    const QPointF from(m_view.scrollX, m_view.scrollY);
    m_view.scrollX -= by;
    scrolledFrom(from);
}

void TimelineView::scrolledFrom(QPointF from)
{
    // Clips caught mid-glide were drawn where they no longer are.
    const bool settled = m_animation.clips.isEmpty() && m_animation.rows.isEmpty();
    // A gesture places clips between passes, away from where the scene's index has them.
    const bool still = drag().kind == Drag::Kind::none && !dragProject() && m_lifted.isEmpty();
    // A clip being moved keeps the place the drag gave it until the pointer moves again.
    const std::optional<QUuid> held
        = drag().kind == Drag::Kind::moveClip ? std::optional(drag().clipID) : std::nullopt;
    layoutScene(false, held, still);
    const QPointF by = from - QPointF(m_view.scrollX, m_view.scrollY);
    if (settled && canMovePixels(by))
        movePixels(by);
    else
        update();
    finishPass();
}

bool TimelineView::canMovePixels(QPointF by) const
{
    const double rowsHeight = height() - Metrics::rulerHeight;
    return std::round(by.x()) == by.x() && std::round(by.y()) == by.y() && std::abs(by.x()) < width()
        && std::abs(by.y()) < rowsHeight && m_lane.block.hidden && m_volumeLabel.hidden && m_insertion.hidden
        && drag().kind == Drag::Kind::none;
}

void TimelineView::movePixels(QPointF by)
{
    if (by.isNull())
        return;
    const QPoint step = by.toPoint();
    scroll(step.x(), step.y(),
           QRect(0, int(Metrics::rulerHeight), width(), height() - int(Metrics::rulerHeight)));
    if (step.x() != 0)
        update(QRect(0, 0, width(), int(Metrics::rulerHeight)));
    // A hint keeps its place across the view and moved with the pixels: paint it where it is and
    // where the move left a copy.
    for (const Layer &hint : m_scene.hintLayers()) {
        const QRect shown = hint.frame.translated(-m_view.scrollX, -m_view.scrollY).toAlignedRect();
        update(shown);
        update(shown.translated(step.x(), 0));
    }
}
