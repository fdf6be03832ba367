/*
 * Lays out and paints the picture area and routes pointer input to its two overlays. A change of
 * view size, render size, zoom or pan ends in relayout(), which derives the frame, passes it to
 * both overlays, settles the picture size to ask for and repaints. The user's zooms and pans leave
 * m_canvas alone: ask() reports the wanted values, and they take effect when the owner calls the
 * setters. A press chooses the grabber that the following moves and the release go to.
 */
#include "PlayerHostView.h"

#include "TransformOverlayView.h"
#include "kit/Palette.h"
#include "texts/widgets/TextOverlayView.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {

// A mouse wheel's notch is 120 eighths of a degree; it moves 10 points.
constexpr double notchPoints = 10, notchUnits = 120;

// Converts a wheel event to points, preferring the pixel delta. Without one the angle is scaled: a
// full notch of 120 gives 10 points, and a finer wheel's step of 60 gives 5.
QSizeF wheelPoints(const QWheelEvent &event)
{
    if (!event.pixelDelta().isNull())
        return QSizeF(event.pixelDelta().x(), event.pixelDelta().y());
    return QSizeF(event.angleDelta().x(), event.angleDelta().y()) * (notchPoints / notchUnits);
}

// The picture fitted into `frame` keeping its shape.
QRectF fitted(const QImage &picture, const QRectF &frame)
{
    // A 1920 by 1080 picture in a 400 by 400 frame becomes 400 by 225, with 87.5 left free above
    // and below.
    QRectF target(QPointF(), QSizeF(picture.size()).scaled(frame.size(), Qt::KeepAspectRatio));
    target.moveCenter(frame.center());
    return target;
}

void drawPicture(QPainter &painter, const QImage &picture, const QRectF &frame)
{
    if (!picture.isNull())
        painter.drawImage(fitted(picture, frame), picture);
}

} // namespace

PlayerHostView::PlayerHostView(QWidget *parent)
    : QWidget(parent)
    , m_overlay(new TransformOverlayView(this))
    , m_textOverlay(new TextOverlayView(this))
{
    setMouseTracking(true);
    setMinimumSize(1, 1);
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_textOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_textOverlay->raise();
    relayout();
}

ViewerCanvas PlayerHostView::canvas() const
{
    // m_canvas carries no current bounds; they are filled in here from the widget's size. Geometry
    // therefore has to come from canvas(), not from the member.
    ViewerCanvas canvas = m_canvas;
    canvas.bounds = QRectF(rect());
    return canvas;
}

void PlayerHostView::setRenderSize(QSizeF size)
{
    // Passed on before the comparison, so the text overlay learns the size even when it equals the
    // one the canvas already has.
    m_textOverlay->setRenderSize(size);
    if (size == m_canvas.renderSize)
        return;
    m_canvas.renderSize = size;
    relayout();
}

void PlayerHostView::setViewerZoom(double zoom)
{
    // NaN differs from every number, so the equality test alone would let it through into the
    // layout. A value that is not finite leaves the last good zoom in place.
    if (zoom == m_canvas.zoom || !std::isfinite(zoom))
        return;
    m_canvas.zoom = zoom;
    relayout();
}

void PlayerHostView::setViewerPan(QSizeF pan)
{
    if (pan == m_canvas.pan || !std::isfinite(pan.width()) || !std::isfinite(pan.height()))
        return;
    m_canvas.pan = pan;
    relayout();
}

void PlayerHostView::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void PlayerHostView::setScrubPicture(const QImage &picture)
{
    m_scrubPicture = picture;
    // While hidden, the picture is only stored; setScrubVisible() repaints when it is to be seen.
    if (m_scrubVisible)
        update();
}

void PlayerHostView::setScrubVisible(bool visible)
{
    if (visible == m_scrubVisible)
        return;
    m_scrubVisible = visible;
    update();
}

void PlayerHostView::zoom(double factor, QPointF point)
{
    ask(canvas().zoomedBy(factor, point));
}

void PlayerHostView::ask(const std::optional<ViewerChange> &change)
{
    // Without a change or a listener the request is dropped and the view stays as it is.
    if (change && onViewerChange)
        onViewerChange(change->zoom, change->pan);
}

void PlayerHostView::relayout()
{
    const QRectF frame = frameRect();
    // The overlays cover the whole view and not just the frame, so their coordinates equal the
    // host's and pointer positions can be handed over unconverted.
    for (QWidget *overlay : {static_cast<QWidget *>(m_overlay), static_cast<QWidget *>(m_textOverlay)})
        overlay->setGeometry(rect());
    m_overlay->setFrameRect(frame);
    m_textOverlay->setFrameRect(frame);
    requestPictureSize(frame);
    update();
}

void PlayerHostView::requestPictureSize(const QRectF &frame)
{
    // The frame is in logical units, so the device pixel ratio comes in. With a render width of
    // 1080, a frame 400 wide at ratio 2 needs 800 pixels and asks for that size; one 600 wide
    // needs 1200 and leaves the size empty. A frame under one pixel also leaves it empty.
    const QSizeF pixels = frame.size() * devicePixelRatioF();
    QSize wanted;
    if (pixels.width() < m_canvas.renderSize.width() && pixels.width() >= 1 && pixels.height() >= 1)
        wanted = pixels.toSize();
    // Panning lays the view out again without changing the size, so repeats stop here. The stored
    // size starts empty, so nothing is reported until a reduced size is first wanted.
    if (wanted == m_pictureSize)
        return;
    m_pictureSize = wanted;
    if (onPictureSize)
        onPictureSize(wanted);
}

void PlayerHostView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kit::colour(kit::Colour::panel));
    const QRectF frame = frameRect();
    painter.setClipRect(frame);
    painter.fillRect(frame, kit::colour(kit::Colour::videoBlack));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    drawPicture(painter, m_picture, frame);
    m_paintedPicture = m_picture.isNull() ? 0 : m_picture.cacheKey();
    if (m_scrubVisible) {
        // Blackened again because a scrub picture of another shape, or none at all, would leave
        // the player's picture showing around it.
        painter.fillRect(frame, kit::colour(kit::Colour::videoBlack));
        drawPicture(painter, m_scrubPicture, frame);
    }
}

void PlayerHostView::resizeEvent(QResizeEvent *)
{
    relayout();
}

bool PlayerHostView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        const auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture's value is an increment: 0.05 asks for a factor of 1.05.
            zoom(1 + gesture->value(), gesture->position());
            return true;
        }
    }
    return QWidget::event(event);
}

void PlayerHostView::wheelEvent(QWheelEvent *event)
{
    event->accept();
    const QSizeF points = wheelPoints(*event);
    // Tested first, so Alt together with Ctrl scales the clip. With no subject, an Alt+wheel falls
    // through to the branches below.
    if (event->modifiers() & Qt::AltModifier && m_overlay->subject()) {
        // X11 turns an Alt+wheel into a sideways one; either axis scales.
        const double step = points.height() != 0 ? points.height() : points.width();
        const bool gesture = event->phase() == Qt::ScrollBegin || event->phase() == Qt::ScrollUpdate;
        m_overlay->scaleBy(step, gesture);
    } else if (event->modifiers() & Qt::ControlModifier) {
        zoom(1 - 0.01 * points.height(), event->position());
    } else if (m_canvas.zoom > 1 || !event->pixelDelta().isNull()) {
        // A mouse wheel pans only above zoom 1, while a device with pixel deltas asks at any zoom.
        ask(canvas().pannedBy(points));
    }
}

void PlayerHostView::press(QPointF point, int clickCount)
{
    // Cleared first, so a press that neither overlay takes cannot inherit an earlier gesture.
    m_grabber = Grabber::none;
    if (m_textOverlay->takesPress(point)) {
        m_grabber = Grabber::text;
        m_textOverlay->press(point, clickCount);
    } else if (m_overlay->takesPress(point)) {
        m_grabber = Grabber::framing;
        m_overlay->press(point);
    }
}

void PlayerHostView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        press(event->position(), 1);
}

void PlayerHostView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt delivers the first click of a pair as an ordinary press, so the overlay has already seen
    // it with a count of 1.
    if (event->button() == Qt::LeftButton)
        press(event->position(), 2);
}

void PlayerHostView::mouseMoveEvent(QMouseEvent *event)
{
    // A gesture keeps its moves wherever the pointer goes. Hovering needs all buttons up, so
    // dragging after a press nobody took does nothing.
    if (m_grabber == Grabber::text)
        m_textOverlay->dragTo(event->position());
    else if (m_grabber == Grabber::framing)
        m_overlay->dragTo(event->position());
    else if (event->buttons() == Qt::NoButton)
        m_textOverlay->hover(event->position());
}

void PlayerHostView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Cleared before the overlay is told, so whatever its release sets off finds no gesture in
    // progress.
    const Grabber grabber = std::exchange(m_grabber, Grabber::none);
    if (grabber == Grabber::text)
        m_textOverlay->release();
    else if (grabber == Grabber::framing)
        m_overlay->release();
}

void PlayerHostView::leaveEvent(QEvent *)
{
    // No more moves arrive once the pointer is outside, so the overlay has to be told that nothing
    // is hovered.
    m_textOverlay->hover(std::nullopt);
}
