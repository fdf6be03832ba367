// The pointer on the timeline: hover and cursor, the press that picks a target, the state machine
// of a drag (a press on a clip waits for 3 points of travel before it moves or trims), the scrub,
// and the end of every drag. The steps themselves are in TimelineGestures.cpp.

#include "TimelineView.h"

#include "timeline/ClipTrim.h"
#include "timeline/RowLayout.h"

#include <QMouseEvent>

#include <cmath>

using namespace timeline;

namespace {

// The travel that turns a press on a clip into a move or a trim.
constexpr double dragThreshold = 3;

} // namespace

HitTarget TimelineView::hitTarget(QPointF point) const
{
    return timeline::hitTarget(point, shownProject(), rows(), m_view);
}

void TimelineView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        dragTo(event->position());
    else if (event->buttons() == Qt::NoButton)
        hover(event->position());
}

void TimelineView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHoveredClip(std::nullopt);
}

void TimelineView::hover(QPointF point)
{
    const HitTarget target = hitTarget(point);
    setHoveredClip(target.hoveredClip());
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (target.kind == HitTarget::Kind::clip && target.edge) {
        shape = Qt::SizeHorCursor;
    } else if (target.kind == HitTarget::Kind::volume) {
        // A locked clip's level does not change, so its band offers no drag.
        const std::optional<RowLayout> row = rowAt(point.y());
        shape = row && !row->isLocked ? Qt::SizeVerCursor : Qt::ArrowCursor;
    }
    if (shape == m_cursorShape)
        return;
    m_cursorShape = shape;
    setCursor(shape);
}

void TimelineView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    if (m_take.start)
        return;
    press(event->position());
}

void TimelineView::press(QPointF point)
{
    const HitTarget target = hitTarget(point);
    switch (target.kind) {
    case HitTarget::Kind::clip:
        changeSelection(target.clipID);
        m_drag = {};
        m_drag.kind = Drag::Kind::pending;
        m_drag.start = point;
        m_drag.target = target;
        return;
    case HitTarget::Kind::volume:
        pressVolume(point, target.clipID);
        return;
    case HitTarget::Kind::caption:
        m_drag = {};
        if (onSelectCaption)
            onSelectCaption(target.barID, target.trackID);
        return;
    case HitTarget::Kind::empty:
        changeSelection(std::nullopt);
        if (const std::optional<RowLayout> row = rowAt(point.y()); row && onActivateTrack)
            onActivateTrack(row->trackID);
        break;
    case HitTarget::Kind::ruler:
        break;
    }
    startScrub(point);
}

void TimelineView::pressVolume(QPointF point, const QUuid &clipID)
{
    const std::optional<Project::ClipLocation> at = m_project.locate(clipID);
    const std::optional<RowLayout> row = rowAt(point.y());
    if (!at || !row)
        return;
    changeSelection(clipID);
    const Track &track = m_project.tracks.at(at->track);
    if (track.isLocked) {
        // The state refuses level changes on locked tracks: the press selects and drags nothing.
        m_drag = {};
        return;
    }
    m_dragProject = m_project;
    m_dragBase = m_project;
    stopPlayer();
    m_drag = {};
    m_drag.kind = Drag::Kind::volume;
    m_drag.clipID = clipID;
    m_drag.original = track.clips.at(at->clip);
    m_drag.startY = point.y();
    m_drag.rowHeight = row->height;
    showVolumeLabel(m_drag.original, point);
}

void TimelineView::startScrub(QPointF point)
{
    stopPlayer();
    seekToPointer(point.x());
    m_drag = {};
    m_drag.kind = Drag::Kind::scrub;
}

void TimelineView::dragTo(QPointF point)
{
    switch (m_drag.kind) {
    case Drag::Kind::pending:
        if (std::hypot(point.x() - m_drag.start.x(), point.y() - m_drag.start.y()) >= dragThreshold) {
            // beginDrag replaces m_drag: hand it copies.
            const QPointF start = m_drag.start;
            const HitTarget target = m_drag.target;
            beginDrag(start, target);
            if (m_drag.kind != Drag::Kind::pending)
                dragTo(point);
        }
        return;
    case Drag::Kind::moveClip:
        updateMoveClip(m_drag.clipID, m_drag.grabOffset, point);
        return;
    case Drag::Kind::trimClip:
        updateTrimClip(m_drag.clipID, m_drag.edge, m_drag.original, point.x() - m_drag.startX);
        return;
    case Drag::Kind::volume:
        updateVolume(m_drag.clipID, m_drag.original, m_drag.startY, m_drag.rowHeight, point);
        return;
    case Drag::Kind::scrub:
        seekToPointer(point.x());
        return;
    case Drag::Kind::none:
        return;
    }
}

void TimelineView::beginDrag(QPointF start, const HitTarget &target)
{
    const std::optional<Project::ClipLocation> at
        = target.kind == HitTarget::Kind::clip ? m_project.locate(target.clipID) : std::nullopt;
    m_drag = {};
    if (!at) {
        m_drag.kind = Drag::Kind::scrub;
        return;
    }
    const Track &track = m_project.tracks.at(at->track);
    if (track.isLocked)
        return;
    const Clip &clip = track.clips.at(at->clip);
    m_dragProject = m_project;
    m_dragBase = m_project;
    stopPlayer();
    m_drag.clipID = clip.id;
    if (!target.edge) {
        m_drag.kind = Drag::Kind::moveClip;
        m_drag.grabOffset
            = start.x() - (Metrics::x(clip.timelineStart, m_view.pixelsPerSecond) - m_view.scrollX);
        lift(clip.id);
        return;
    }
    m_drag.kind = Drag::Kind::trimClip;
    m_drag.edge = *target.edge;
    m_drag.original = clip;
    m_drag.startX = start.x();
}

void TimelineView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    release();
}

void TimelineView::release()
{
    const Drag drag = std::exchange(m_drag, Drag {});
    switch (drag.kind) {
    case Drag::Kind::moveClip:
        if (const std::optional<QUuid> target = std::exchange(m_dragReplaceTarget, std::nullopt))
            releaseOverPlaceholder(*target, drag.clipID);
        else
            finishDrag(
                [this, &drag](const Project &result) {
                    const std::optional<ClipMove> move = moveOf(result, drag.clipID);
                    return move && onMoveClip ? onMoveClip(*move) : Result<void> {};
                },
                true);
        return;
    case Drag::Kind::trimClip:
        if (m_player)
            m_player->hideScrubFrame();
        finishDrag(
            [this, &drag](const Project &result) {
                const std::optional<Project::ClipLocation> at = result.locate(drag.clipID);
                if (!at || !onTrimClip)
                    return Result<void> {};
                const Clip &clip = result.tracks.at(at->track).clips.at(at->clip);
                return onTrimClip(trimOf(clip), trimSeekTime(clip, drag.edge));
            },
            false);
        return;
    case Drag::Kind::volume:
        m_volumeLabel.hidden = true;
        update();
        finishDrag(
            [this, &drag](const Project &result) {
                const std::optional<Project::ClipLocation> at = result.locate(drag.clipID);
                if (!at || !onAdjustClip)
                    return Result<void> {};
                const float level = result.tracks.at(at->track).clips.at(at->clip).volume;
                return onAdjustClip(ClipAdjustment {drag.clipID, level, std::nullopt});
            },
            false);
        return;
    case Drag::Kind::pending:
    case Drag::Kind::none:
    case Drag::Kind::scrub:
        return;
    }
}

void TimelineView::changeSelection(const std::optional<QUuid> &clipID)
{
    if (clipID == m_view.selection)
        return;
    setSelection(clipID);
    if (onSelectionChange)
        onSelectionChange(clipID);
}

void TimelineView::stopPlayer()
{
    if (!m_player)
        return;
    m_player->stopFreeRun();
    m_player->pause();
}

double TimelineView::pointerTime(double x) const
{
    return std::max(0.0, Metrics::time(x, m_view.scrollX, m_view.pixelsPerSecond));
}

void TimelineView::seekToPointer(double x)
{
    if (!m_player)
        return;
    m_player->seek(pointerTime(x));
    updatePlayhead(true);
}
