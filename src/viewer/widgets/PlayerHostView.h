#pragma once

// The viewer's picture area: the project's canvas fitted into the view, zoomed and panned
// (ViewerCanvas.h), showing the player's newest picture, the scrub picture over it while a clip
// edge is trimmed, and the two interactive overlays on top: the framing handles and, above them,
// the text handles.
//
// The host never keeps zoom or pan on its own authority: a Ctrl+wheel, a wheel pan or a pinch asks
// through onViewerChange, and the owner pushes the stored values back, which lays the view out
// again. Wheel values are points: a pixel delta (a trackpad's precise deltas) as it is, a mouse
// wheel's 15-degree notch as 10 points.
//
// Pointer routing: both overlays are transparent for the pointer and the host hands each press to
// the topmost one that takes it (text handles, then framing handles), which keeps the gesture
// until the release; a press neither takes is the host's and does nothing. Alt+wheel goes to the
// framing handles while they have a clip, every other wheel and pinch to the host.
//
// Threads: main thread.

#include "viewer/ViewerCanvas.h"

#include <QImage>
#include <QWidget>

#include <functional>

class TextOverlayView;
class TransformOverlayView;

class PlayerHostView : public QWidget
{
    Q_OBJECT

public:
    explicit PlayerHostView(QWidget *parent = nullptr);

    TransformOverlayView &overlay() const { return *m_overlay; }
    TextOverlayView &textOverlay() const { return *m_textOverlay; }

    // The canvas in pixels (its shape is what matters) and the editor state's zoom and pan; each
    // lays the view out again when it changed.
    void setRenderSize(QSizeF size);
    void setViewerZoom(double zoom);
    void setViewerPan(QSizeF pan);
    double viewerZoom() const { return m_canvas.zoom; }
    QSizeF viewerPan() const { return m_canvas.pan; }
    ViewerCanvas canvas() const;
    QRectF frameRect() const { return canvas().frameRect(); }

    // The player's newest picture, and the scrub picture shown over it while visible.
    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    // The cache key of the picture the last paint drew; 0 before one or without a picture.
    qint64 paintedPicture() const { return m_paintedPicture; }
    void setScrubPicture(const QImage &picture);
    void setScrubVisible(bool visible);
    bool isScrubVisible() const { return m_scrubVisible; }

    // Asks for a zoom of `factor` that keeps `point` fixed on the canvas.
    void zoom(double factor, QPointF point);

    std::function<void(double zoom, QSizeF pan)> onViewerChange;
    // The size pictures should be composed at: the canvas's pixel size while it is smaller than
    // the render size, else empty (the render size).
    std::function<void(QSize)> onPictureSize;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    enum class Grabber { none, text, framing };

    void relayout();
    void requestPictureSize(const QRectF &frame);
    void press(QPointF point, int clickCount);
    void ask(const std::optional<ViewerChange> &change);

    ViewerCanvas m_canvas;
    TransformOverlayView *m_overlay;
    TextOverlayView *m_textOverlay;
    QImage m_picture;
    QImage m_scrubPicture;
    bool m_scrubVisible = false;
    Grabber m_grabber = Grabber::none;
    QSize m_pictureSize;
    qint64 m_paintedPicture = 0;
};
