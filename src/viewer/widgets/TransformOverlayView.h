#pragma once

// The framing handles over the viewer's canvas: drag inside the selected clip to move it, a corner
// to scale it about its centre, or, in crop mode, an edge to crop that side (FramingGeometry.h).
// Moves snap to the canvas centre (with a yellow guide) and edges (without); scales snap to 1 and
// to fill (with a yellow frame).
//
// The overlay never changes the project: each step goes out through onChange with editing true,
// and the release once with editing false, which the editor state makes one "Transform Clip" step.
// Without a subject it draws nothing and takes no press. While a drag runs, a subject pushed back
// by the editor state does not redraw (each step does); when the subject goes during a drag, the
// drag ends without a word.
//
// Alt+wheel scales the clip. Qt reports no gesture phases for a mouse wheel, so every such step is
// final (editing false) and an undo step of its own; a trackpad's scroll phases keep a gesture live
// until it ends.
//
// Standalone the overlay takes its own mouse events; the viewer makes it transparent for the
// pointer and routes presses, drags, releases and Alt+wheel steps to it.
//
// Threads: main thread.

#include "viewer/FramingGeometry.h"

#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

class QWheelEvent;

class TransformOverlayView : public QWidget
{
    Q_OBJECT

public:
    using Subject = FramingGeometry::Subject;

    explicit TransformOverlayView(QWidget *parent = nullptr);

    void setSubject(const std::optional<Subject> &subject);
    void setCropMode(bool cropMode);
    void setFrameRect(const QRectF &rect);

    const std::optional<Subject> &subject() const { return m_subject; }
    bool cropMode() const { return m_cropMode; }
    bool isDragging() const { return m_drag.has_value(); }
    const FramingGeometry::Snaps &snaps() const { return m_snaps; }
    // Where the active handles are drawn, in view coordinates and their drawing order; none
    // without a subject. A handle the view's edge would cut is drawn whole inside it.
    QList<QRectF> handleRects() const;

    // Pointer routing, in view coordinates. With a subject every press inside the view is taken,
    // also one that misses the clip, so that it never reaches the player beneath.
    bool takesPress(QPointF point) const;
    void press(QPointF point);
    void dragTo(QPointF point);
    void release();
    // An Alt+wheel step of `points` (positive scales down, as the viewer's zoom does); `editing`
    // while a trackpad gesture runs. Nothing without a subject or for a value that is not finite.
    void scaleBy(double points, bool editing);

    std::function<void(const ClipTransform &, bool editing)> onChange;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void paintGuides(QPainter &painter, const QRectF &clip) const;

    std::optional<Subject> m_subject;
    bool m_cropMode = false;
    QRectF m_frameRect;
    std::optional<FramingGeometry::Drag> m_drag;
    FramingGeometry::Snaps m_snaps;
};
