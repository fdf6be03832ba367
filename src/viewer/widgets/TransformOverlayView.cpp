/*
 * Turns pointer input into clip transforms and paints the frame, the clip's outline, its handles
 * and the snap guides. A press builds a Drag from the subject, each move asks that Drag for the
 * next transform, reports it and stores it, and the release reports the stored transform once
 * more. Painting reads the same fields, so the setters only store a value and request a repaint.
 */
#include "TransformOverlayView.h"

#include "kit/Palette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

using namespace FramingGeometry;

const QColor guideColor = kit::colour(kit::Colour::insertion, 0.9);

// A one-wide pen is centred on its path, so the half-unit inset keeps the stroke inside: from 0 to
// 100 the path runs from 0.5 to 99.5.
void strokeInset(QPainter &painter, const QRectF &rect, const QPen &pen)
{
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
}

void paintHandle(QPainter &painter, Handle handle, const QRectF &square)
{
    if (isCorner(handle))
        painter.drawEllipse(square);
    else
        painter.drawRoundedRect(square, 2, 2);
}

} // namespace

TransformOverlayView::TransformOverlayView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void TransformOverlayView::setSubject(const std::optional<Subject> &subject)
{
    if (subject == m_subject)
        return;
    m_subject = subject;
    // A lost subject takes the drag and its guides with it, so a later move or release finds no
    // drag and returns at once.
    if (!m_subject) {
        m_drag.reset();
        m_snaps = {};
    }
    if (!m_drag)
        update();
}

void TransformOverlayView::setCropMode(bool cropMode)
{
    if (cropMode == m_cropMode)
        return;
    m_cropMode = cropMode;
    update();
}

void TransformOverlayView::setFrameRect(const QRectF &rect)
{
    if (rect == m_frameRect)
        return;
    m_frameRect = rect;
    update();
}

bool TransformOverlayView::takesPress(QPointF point) const
{
    return m_subject && QRectF(rect()).contains(point);
}

void TransformOverlayView::press(QPointF point)
{
    if (m_subject)
        m_drag = Drag::pressed(point, *m_subject, m_frameRect, m_cropMode);
}

void TransformOverlayView::dragTo(QPointF point)
{
    if (!m_drag || !m_subject || !std::isfinite(point.x()) || !std::isfinite(point.y()))
        return;
    // The callback may push a subject back or clear it through setSubject, so m_subject is tested
    // again before the write. Storing after the callback makes this step's transform the one that
    // the next step and the repaint use.
    const ClipTransform next = m_drag->step(point, *m_subject, m_frameRect, m_snaps);
    if (onChange)
        onChange(next, true);
    if (m_subject)
        m_subject->transform = next;
    update();
}

void TransformOverlayView::release()
{
    if (!m_drag || !m_subject)
        return;
    // The drag is cleared before the callback, so isDragging() is already false there and a
    // subject pushed back redraws again. The transform is copied because the callback may replace
    // m_subject.
    m_drag.reset();
    m_snaps = {};
    const ClipTransform last = m_subject->transform;
    if (onChange)
        onChange(last, false);
    update();
}

void TransformOverlayView::scaleBy(double points, bool editing)
{
    if (!m_subject || !std::isfinite(points))
        return;
    ClipTransform t = m_subject->transform;
    // Ten points multiply the scale by 0.9, minus ten by 1.1. The snaps go to a local, so a wheel
    // step shows no guide.
    t.scale *= 1 - 0.01 * points;
    FramingGeometry::Snaps ignored;
    applyScaleSnapping(t, *m_subject, ignored);
    t.clamp();
    m_subject->transform = t;
    if (onChange)
        onChange(t, editing);
    update();
}

void TransformOverlayView::paintEvent(QPaintEvent *)
{
    if (!m_subject)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    strokeInset(painter, m_frameRect, QPen(kit::colour(kit::Colour::bright, 0.18), 1));
    const QRectF clip = displayedRect(*m_subject, m_subject->transform, m_frameRect);
    strokeInset(painter, clip, QPen(kit::colour(kit::Colour::bright, m_drag ? 1.0 : 0.85), 1.5));
    if (m_cropMode) {
        // Under the odd-even rule the area inside both rectangles stays unfilled, so only the
        // cropped-away margin is shaded.
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        ring.addRect(displayedRect(*m_subject, uncropped(m_subject->transform), m_frameRect));
        ring.addRect(clip);
        painter.fillPath(ring, kit::colour(kit::Colour::shadow, 0.35));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(kit::colour(kit::Colour::bright));
    const QList<Handle> handles = activeHandles(m_cropMode);
    // Both lists follow activeHandles() for the same mode, which is what lets one index pair a
    // handle with its square.
    const QList<QRectF> squares = handleRects();
    for (qsizetype i = 0; i < handles.size(); ++i)
        paintHandle(painter, handles.at(i), squares.at(i));
    if (m_drag)
        paintGuides(painter, clip);
}

QList<QRectF> TransformOverlayView::handleRects() const
{
    QList<QRectF> squares;
    if (!m_subject)
        return squares;
    const QRectF clip = displayedRect(*m_subject, m_subject->transform, m_frameRect);
    for (const Handle handle : activeHandles(m_cropMode))
        squares.append(handleSquare(handle, clip, QRectF(rect())));
    return squares;
}

void TransformOverlayView::paintGuides(QPainter &painter, const QRectF &clip) const
{
    painter.setPen(QPen(guideColor, 1));
    painter.setBrush(Qt::NoBrush);
    if (m_snaps.x)
        painter.drawLine(QPointF(m_frameRect.center().x(), 0), QPointF(m_frameRect.center().x(), height()));
    if (m_snaps.y)
        painter.drawLine(QPointF(0, m_frameRect.center().y()), QPointF(width(), m_frameRect.center().y()));
    // The outline covers up to 0.25 outside the clip; this frame covers 1 to 3 outside, so the two
    // stay apart.
    if (m_snaps.scale) {
        painter.setPen(QPen(guideColor, 2));
        painter.drawRect(clip.adjusted(-2, -2, 2, 2));
    }
}

void TransformOverlayView::mousePressEvent(QMouseEvent *event)
{
    if (!takesPress(event->position())) {
        // Ignoring the event lets Qt offer the press to the parent widget.
        event->ignore();
        return;
    }
    press(event->position());
}

void TransformOverlayView::mouseMoveEvent(QMouseEvent *event)
{
    dragTo(event->position());
}

void TransformOverlayView::mouseReleaseEvent(QMouseEvent *)
{
    release();
}
