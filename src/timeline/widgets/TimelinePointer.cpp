// The pointer on the timeline: hover and cursor, and the button's press, moves and release handed
// to the gesture tracker (timeline/gestures/GestureTracker.h), whose release this file commits through the
// host's callbacks. The steps it answers are taken in TimelineGestures.cpp.

#include "TimelineView.h"

#include "timeline/scene/RowLayout.h"

#include <QMouseEvent>

#include <variant>

using namespace timeline;

HitTarget TimelineView::hitTarget(QPointF point) const
{
    return timeline::hitTarget(point, shownProject(), rows(), m_view);
}

// A move with the left button down feeds the gesture, even if other buttons are held too. With
// only other buttons down it does nothing, so neither the hovered clip nor the cursor changes
// until they are let go.
void TimelineView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        takeSteps(m_gesture.moveTo(event->position(), gestureContext()));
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
    // Moves come in a stream, so the widget's cursor is set only when the shape differs from the
    // one last set here.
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
    // While a take has a start, a press still brings the keyboard focus but begins no gesture.
    if (m_take.start)
        return;
    takeSteps(m_gesture.press(event->position(), gestureContext()));
}

void TimelineView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    release();
}

// Ends the gesture in a fixed order: its last steps are taken first, then the commit is handled. A
// replacement goes to its callback alone and leaves the view's project as it is. Without a result
// there is nothing to commit. Otherwise the result is shown before the callback runs, and a
// refused commit puts the earlier project back.
void TimelineView::release()
{
    GestureRelease release = m_gesture.release(gestureContext());
    takeSteps(release.steps);
    if (const auto *replace = std::get_if<GestureCommits::Replace>(&release.commit)) {
        if (onReplaceWithClip)
            onReplaceWithClip(replace->placeholderID, replace->clipID);
        return;
    }
    if (!release.result)
        return;
    // Copied before setProject shows the result, since a refusal needs the project from before the
    // release.
    const Project committed = m_project;
    m_pendingAnimatedLayout = release.animated;
    setProject(*release.result);
    if (!commitGesture(release.commit)) {
        m_pendingAnimatedLayout = true;
        setProject(committed);
    }
}

// Hands the commit to the callback for its kind. An unset callback, or a commit of no kind handled
// here, returns a default Result, so release() keeps the result it has shown.
Result<void> TimelineView::commitGesture(const GestureCommit &commit)
{
    if (const auto *move = std::get_if<ClipMove>(&commit))
        return onMoveClip ? onMoveClip(*move) : Result<void> {};
    if (const auto *trim = std::get_if<GestureCommits::Trim>(&commit))
        return onTrimClip ? onTrimClip(trim->trim, trim->seek) : Result<void> {};
    if (const auto *adjustment = std::get_if<ClipAdjustment>(&commit))
        return onAdjustClip ? onAdjustClip(*adjustment) : Result<void> {};
    return {};
}

void TimelineView::changeSelection(const std::optional<QUuid> &clipID)
{
    // Choosing what is already selected, including nothing twice, reaches neither the view nor the
    // callback.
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
    // A pointer left of the timeline's start gives 0, so a seek from it never gets a negative
    // time.
    return std::max(0.0, Metrics::time(x, m_view.scrollX, m_view.pixelsPerSecond));
}

void TimelineView::seekToPointer(double x)
{
    if (!m_player)
        return;
    m_player->seek(pointerTime(x));
    updatePlayhead(true);
}
