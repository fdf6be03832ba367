#pragma once

// The text handles over the viewer's picture: pick, move and corner-resize the on-screen texts at
// the playhead. It draws no words (the caption overlay does): only a hover frame, the selected
// text's frame and corner handles, and snap guides while a gesture runs. It owns no document data:
// the viewer feeds it the texts, the selection, the canvas size and the canvas rectangle, and each
// gesture goes out through the callbacks.
//
// A text's box is its caption-renderer bitmap less the bitmap's margin, placed as the export places
// it; a text the renderer draws nothing for (blank words, a tiny canvas) has no box and is passed by.
// A press that hits no text, and no handle of the selected unlocked text, is not taken: the viewer
// hands it to the framing handles and then to itself (takesPress). A locked text is selected but
// never moved or resized. A gesture sends onChange with editing true at each step and once with
// editing false at the release when it moved; a press without movement sends nothing, so it leaves
// no undo step. When the dragged text leaves `items` the gesture does nothing more.
//
// Standalone the view takes its own mouse events; the viewer makes it transparent for the pointer
// and routes presses, drags, releases and hovering to it.
//
// Threads: main thread.

#include "model/overlays/TextOverlay.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class TextOverlayView : public QWidget
{
    Q_OBJECT

public:
    struct Item
    {
        QUuid id;
        TextOverlay overlay;
        bool locked = false;

        bool operator==(const Item &) const = default;
    };

    static constexpr double handleSize = 9, snapPixels = 8, snapTolerance = 0.04;
    static constexpr double minCentre = -0.25, maxCentre = 1.25;

    explicit TextOverlayView(QWidget *parent = nullptr);

    // From the bottom layer to the top. An equal list changes nothing; during a drag a new list
    // is kept without a redraw (each step redraws).
    void setItems(const QList<Item> &items);
    void setSelectedID(const std::optional<QUuid> &id);
    // The canvas in pixels and where the viewer shows it; each redraws when it changed.
    void setRenderSize(QSizeF size);
    void setFrameRect(const QRectF &rect);

    const QList<Item> &items() const { return m_items; }
    const std::optional<QUuid> &selectedID() const { return m_selectedID; }
    const std::optional<QUuid> &hovered() const { return m_hovered; }
    QRectF frameRect() const { return m_frameRect; }
    bool isDragging() const { return m_drag.has_value(); }

    // The text's box in view coordinates; none when it has no bitmap.
    std::optional<QRectF> rect(const Item &item) const;

    // Pointer routing, in view coordinates.
    bool takesPress(QPointF point) const;
    void press(QPointF point, int clickCount);
    void dragTo(QPointF point);
    void release();
    // The pointer moved to `point`, or left the view.
    void hover(std::optional<QPointF> point);

    std::function<void(const QUuid &, const TextOverlay &, bool resizing, bool editing)> onChange;
    std::function<void(const QUuid &)> onSelect;
    std::function<void(const QUuid &)> onEditRequest;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Drag
    {
        QUuid id;
        bool resizing = false;
        QPointF start;
        TextOverlay original;
        bool moved = false;
    };
    struct Snaps
    {
        bool x = false;
        bool y = false;
        bool scale = false;
    };

    const Item *item(const QUuid &id) const;
    const Item *selectedItem() const;
    // The selected unlocked text whose corner zone holds the point.
    const Item *resizeTarget(QPointF point) const;
    // The topmost text whose box grown by 4 points holds the point, locked ones included.
    const Item *textAt(QPointF point) const;
    TextOverlay stepped(const Drag &drag, QPointF point);
    void paintSelection(QPainter &painter, const Item &selected) const;

    QSizeF m_renderSize {1080, 1920};
    QList<Item> m_items;
    std::optional<QUuid> m_selectedID;
    QRectF m_frameRect;
    std::optional<Drag> m_drag;
    std::optional<QUuid> m_hovered;
    Snaps m_snaps;
};
