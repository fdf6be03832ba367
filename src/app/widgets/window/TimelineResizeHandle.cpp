/*
 * Turns the pointer's vertical travel into a timeline height and paints the bar with its grip. A
 * left press fills m_dragStart, moves send heights computed from that start to the view state, and
 * the release stores the result and empties it. Hover and drag both feed paintEvent, which is why
 * the handlers that change them call update().
 */
#include "app/widgets/window/TimelineResizeHandle.h"

#include "editor/state/TimelineViewState.h"
#include "kit/Palette.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr QSizeF gripSize {44, 4};
constexpr double gripRadius = 2;
constexpr double gripActiveAlpha = 0.5, gripIdleAlpha = 0.18;

} // namespace

TimelineResizeHandle::TimelineResizeHandle(TimelineViewState &view, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
{
    setObjectName(QStringLiteral("TimelineResizeHandle"));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::SizeVerCursor);
    setAttribute(Qt::WA_Hover);
}

QSize TimelineResizeHandle::sizeHint() const
{
    return {0, height};
}

void TimelineResizeHandle::enterEvent(QEnterEvent *event)
{
    m_hovering = true;
    update();
    QWidget::enterEvent(event);
}

void TimelineResizeHandle::leaveEvent(QEvent *event)
{
    m_hovering = false;
    update();
    QWidget::leaveEvent(event);
}

void TimelineResizeHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Screen coordinates, so that the measure holds while the pointer is outside the window.
    const double stored = m_view.timelineHeight();
    // With 400 stored and 300 shown, the drag starts at 300, so the first move changes what is
    // seen. Until a shown height has been set, the stored one is used.
    m_dragStart = DragStart {event->globalPosition().y(), std::min(stored, m_shownHeight.value_or(stored))};
    update();
}

void TimelineResizeHandle::mouseMoveEvent(QMouseEvent *event)
{
    // Qt's y grows downward: a pointer that rises asks for a taller timeline.
    if (!m_dragStart)
        return;
    // A start height of 300 with the pointer going from y 500 to 460 asks for 340.
    const double height = m_dragStart->height + (m_dragStart->pointerY - event->globalPosition().y());
    m_view.setTimelineHeight(height, TimelineViewState::Persistence::later);
}

void TimelineResizeHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Sends the height already reached once more, this time without Persistence::later, which the
    // moves passed.
    if (m_dragStart)
        m_view.setTimelineHeight(m_view.timelineHeight());
    m_dragStart.reset();
    update();
}

void TimelineResizeHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), kit::colour(kit::Colour::field));
    const double alpha = m_hovering || m_dragStart ? gripActiveAlpha : gripIdleAlpha;
    QRectF grip(QPointF(), gripSize);
    grip.moveCenter(QRectF(rect()).center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(kit::colour(kit::Colour::bright, alpha));
    painter.drawRoundedRect(grip, gripRadius, gripRadius);
}
