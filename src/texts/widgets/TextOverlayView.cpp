/*
 * Turns pointer positions into edits of the on-screen texts and paints the marks around them. A
 * press accepted by takesPress goes to press, which records the gesture in m_drag; dragTo then
 * recomputes the text from the copy taken at the press, and release closes the gesture. Hit
 * testing and painting both place a text through rect, so the marks and the areas that react to
 * the pointer stay aligned. Snapping found while a step is computed is kept in m_snaps until the
 * redraw that shows its guides.
 */
#include "TextOverlayView.h"

#include "kit/Palette.h"
#include "render/captions/PlacedImages.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Distances in points outside a text's box: its frame is drawn 3 out and a press picks it up to 4
// out, so the drawn line itself can be grabbed.
constexpr double frameGrowth = 3, pickGrowth = 4, cornerReach = 5;
// The snapping guides and a locked text's frame, over any picture.
constexpr double markOpacity = 0.9;

QRectF grown(const QRectF &rect, double by)
{
    return rect.adjusted(-by, -by, by, by);
}

// The 19-point zones centred on the corners of `frame`, tested top-left, top-right, bottom-left,
// bottom-right.
bool inCornerZone(QPointF point, const QRectF &frame)
{
    // Half the 9-point handle plus 5 of reach gives 9.5 each way, so the target is about twice as
    // wide as the dot drawn in it.
    const double half = TextOverlayView::handleSize / 2 + cornerReach;
    for (const QPointF corner :
         {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()}) {
        if (QRectF(corner.x() - half, corner.y() - half, 2 * half, 2 * half).contains(point))
            return true;
    }
    return false;
}

// Centres are fractions of the canvas, so these limits let one go a quarter of the canvas beyond
// any edge and no further.
double clampedCentre(double value)
{
    return std::clamp(value, TextOverlayView::minCentre, TextOverlayView::maxCentre);
}

QColor white(double alpha)
{
    return kit::colour(kit::Colour::bright, alpha);
}

QColor guideColour()
{
    return kit::colour(kit::Colour::insertion, markOpacity);
}

void strokeRounded(QPainter &painter, const QRectF &rect, double radius, const QPen &pen)
{
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect, radius, radius);
}

} // namespace

TextOverlayView::TextOverlayView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, Qt sends moves only while a button is held, and the view's own events
    // would give no hover.
    setMouseTracking(true);
}

void TextOverlayView::setItems(const QList<Item> &items)
{
    if (items == m_items)
        return;
    m_items = items;
    // A list that arrives during a drag may replace the overlay dragTo wrote; the next step starts
    // again from m_drag->original, so the gesture does not depend on it.
    if (!m_drag)
        update();
}

void TextOverlayView::setSelectedID(const std::optional<QUuid> &id)
{
    if (id == m_selectedID)
        return;
    m_selectedID = id;
    update();
}

void TextOverlayView::setRenderSize(QSizeF size)
{
    if (size == m_renderSize)
        return;
    m_renderSize = size;
    update();
}

void TextOverlayView::setFrameRect(const QRectF &rect)
{
    if (rect == m_frameRect)
        return;
    m_frameRect = rect;
    update();
}

std::optional<QRectF> TextOverlayView::rect(const Item &item) const
{
    const std::optional<CaptionRenderer::Placement> placed = PlacedImages::text(item.overlay, m_renderSize);
    if (!placed)
        return std::nullopt;
    // The placement is in canvas pixels and includes the margin, which comes off before scaling.
    const QRectF box = grown(placed->frame, -placed->margin);
    // One factor taken from the widths serves both axes, so the frame rectangle must have the
    // canvas's proportions. A 1080-wide canvas shown 540 wide gives 0.5, and a box at x 200 lands
    // 100 right of the frame's left edge.
    const double s = m_renderSize.width() > 0 ? m_frameRect.width() / m_renderSize.width() : 1;
    return QRectF(m_frameRect.x() + s * box.x(), m_frameRect.y() + s * box.y(), s * box.width(),
                  s * box.height());
}

// The pointer leads into m_items, so it must not be kept across a callback or a call that replaces
// the list.
const TextOverlayView::Item *TextOverlayView::item(const QUuid &id) const
{
    const auto found
        = std::find_if(m_items.cbegin(), m_items.cend(), [&id](const Item &i) { return i.id == id; });
    return found == m_items.cend() ? nullptr : &*found;
}

const TextOverlayView::Item *TextOverlayView::selectedItem() const
{
    return m_selectedID ? item(*m_selectedID) : nullptr;
}

const TextOverlayView::Item *TextOverlayView::resizeTarget(QPointF point) const
{
    const Item *selected = selectedItem();
    if (!selected || selected->locked)
        return nullptr;
    // The zones sit on the grown frame because that is where paintSelection draws the handles.
    const std::optional<QRectF> box = rect(*selected);
    return box && inCornerZone(point, grown(*box, frameGrowth)) ? selected : nullptr;
}

const TextOverlayView::Item *TextOverlayView::textAt(QPointF point) const
{
    // Items run from bottom to top, so the search goes backwards to meet the topmost text first.
    for (auto it = m_items.crbegin(); it != m_items.crend(); ++it) {
        const std::optional<QRectF> box = rect(*it);
        if (box && grown(*box, pickGrowth).contains(point))
            return &*it;
    }
    return nullptr;
}

bool TextOverlayView::takesPress(QPointF point) const
{
    // The base class's rect has to be named, as the overload taking an Item hides it. The negated
    // comparison also turns away a width that is not a number.
    if (!QRectF(QWidget::rect()).contains(point) || !(m_frameRect.width() > 0))
        return false;
    return resizeTarget(point) || textAt(point);
}

void TextOverlayView::press(QPointF point, int clickCount)
{
    // Handles go before texts: a corner of the selected text can be dragged even where another
    // text lies over it, and a double click there starts a resize instead of an edit.
    if (const Item *target = resizeTarget(point)) {
        m_drag = Drag {target->id, true, point, target->overlay, false};
        return;
    }
    const Item *picked = textAt(point);
    if (!picked)
        return;
    // Copied because onSelect may lead the owner to call setItems, which would leave the pointer
    // dangling.
    const Item hit = *picked;
    if (hit.id != m_selectedID && onSelect)
        onSelect(hit.id);
    if (clickCount == 2) {
        if (onEditRequest)
            onEditRequest(hit.id);
        return;
    }
    if (!hit.locked)
        m_drag = Drag {hit.id, false, point, hit.overlay, false};
}

// Works from the overlay at the press and the total travel, so snapping and rounding do not build
// up, and a text that leaves a snap returns to the pointer's true position.
TextOverlay TextOverlayView::stepped(const Drag &drag, QPointF point)
{
    TextOverlay next = drag.original;
    const QRectF &fr = m_frameRect;
    if (drag.resizing) {
        // The size follows the pointer's distance from the text's centre: pressed at 100 points
        // and now at 150 gives 1.5, while 103 gives 1.03 and snaps to 1. Distances count as at
        // least 1, which prevents a division by zero and a factor of zero.
        const QPointF c(fr.x() + drag.original.x * fr.width(), fr.y() + drag.original.y * fr.height());
        double factor
            = std::max(QLineF(c, point).length(), 1.0) / std::max(QLineF(c, drag.start).length(), 1.0);
        if (std::abs(factor - 1) < snapTolerance) {
            factor = 1;
            m_snaps.scale = true;
        }
        next.style = drag.original.style.scaled(factor);
    } else {
        next.x = drag.original.x + (point.x() - drag.start.x()) / fr.width();
        next.y = drag.original.y + (point.y() - drag.start.y()) / fr.height();
        // The pull is constant in points, whatever the zoom: on a frame 400 wide, 8 points are
        // 0.02, so centres between 0.48 and 0.52 become 0.5.
        if (std::abs(next.x - 0.5) < snapPixels / fr.width()) {
            next.x = 0.5;
            m_snaps.x = true;
        }
        if (std::abs(next.y - 0.5) < snapPixels / fr.height()) {
            next.y = 0.5;
            m_snaps.y = true;
        }
    }
    next.x = clampedCentre(next.x);
    next.y = clampedCentre(next.y);
    return next;
}

void TextOverlayView::dragTo(QPointF point)
{
    // A gesture whose text has left the list stays open but idle until release. The size test
    // protects the divisions in stepped.
    if (!m_drag || !item(m_drag->id) || !(m_frameRect.width() > 0 && m_frameRect.height() > 0)
        || !std::isfinite(point.x()) || !std::isfinite(point.y()))
        return;
    // stepped only raises these flags, so the last step's must be cleared first.
    m_snaps = {};
    const TextOverlay next = stepped(*m_drag, point);
    // Counts even when snapping puts the text back where it was, so release still sends the
    // closing call.
    m_drag->moved = true;
    for (Item &entry : m_items) {
        if (entry.id == m_drag->id) {
            entry.overlay = next;
            break;
        }
    }
    // A copy, as the callback may end the gesture or replace the list.
    const Drag drag = *m_drag;
    if (onChange)
        onChange(drag.id, next, drag.resizing, true);
    update();
}

void TextOverlayView::release()
{
    if (!m_drag)
        return;
    // The drag is emptied before the callback, so isDragging is already false there and a new list
    // redraws again.
    const Drag drag = *std::exchange(m_drag, std::nullopt);
    m_snaps = {};
    const Item *dragged = item(drag.id);
    if (drag.moved && dragged && onChange) {
        const TextOverlay last = dragged->overlay;
        onChange(drag.id, last, drag.resizing, false);
    }
    update();
}

void TextOverlayView::hover(std::optional<QPointF> point)
{
    const Item *under = point ? textAt(*point) : nullptr;
    const std::optional<QUuid> id = under ? std::optional<QUuid>(under->id) : std::nullopt;
    if (id == m_hovered)
        return;
    m_hovered = id;
    update();
}

void TextOverlayView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The hovered text may have left the list since the pointer moved, so it is looked up again
    // here.
    if (m_hovered && m_hovered != m_selectedID && !m_drag) {
        const Item *hovered = item(*m_hovered);
        const std::optional<QRectF> box = hovered ? rect(*hovered) : std::nullopt;
        if (box)
            strokeRounded(painter, grown(*box, frameGrowth), 3, QPen(white(0.45), 1));
    }
    if (const Item *selected = selectedItem())
        paintSelection(painter, *selected);
}

void TextOverlayView::paintSelection(QPainter &painter, const Item &selected) const
{
    const std::optional<QRectF> box = rect(selected);
    if (!box)
        return;
    const QRectF frame = grown(*box, frameGrowth);
    if (selected.locked) {
        QPen dashed(kit::colour(kit::Colour::warning, markOpacity), 1.5);
        // Qt measures dashes in pen widths; dividing by 1.5 gives dashes of 4 points and gaps of
        // 3.
        dashed.setDashPattern({4 / 1.5, 3 / 1.5});
        strokeRounded(painter, frame, 3, dashed);
    } else {
        strokeRounded(painter, frame, 3, QPen(white(m_drag ? 1.0 : 0.85), 1.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(white(1));
        for (const QPointF corner :
             {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()})
            painter.drawEllipse(corner, handleSize / 2, handleSize / 2);
    }
    if (!m_drag)
        return;
    painter.setPen(QPen(guideColour(), 1));
    if (m_snaps.x)
        painter.drawLine(QPointF(m_frameRect.center().x(), 0), QPointF(m_frameRect.center().x(), height()));
    if (m_snaps.y)
        painter.drawLine(QPointF(0, m_frameRect.center().y()), QPointF(width(), m_frameRect.center().y()));
    if (m_snaps.scale)
        strokeRounded(painter, grown(frame, 2), 4, QPen(guideColour(), 2));
}

void TextOverlayView::mousePressEvent(QMouseEvent *event)
{
    if (!takesPress(event->position())) {
        event->ignore();
        return;
    }
    press(event->position(), 1);
}

void TextOverlayView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!takesPress(event->position())) {
        event->ignore();
        return;
    }
    // Qt delivers the second press of a double click here instead of to mousePressEvent.
    press(event->position(), 2);
}

void TextOverlayView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton)
        hover(event->position());
    else
        dragTo(event->position());
}

void TextOverlayView::mouseReleaseEvent(QMouseEvent *)
{
    release();
}

void TextOverlayView::leaveEvent(QEvent *)
{
    hover(std::nullopt);
}
