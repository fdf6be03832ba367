#pragma once

// The bar between the viewer and the timeline that sizes the timeline. It is 9 px high across the
// window. A drag measures from where it started: each move asks for the start height plus how far
// the pointer has risen since, so a height held at a limit starts to change again only when the
// pointer comes back past the point where the limit was met. A drag starts from the height the
// timeline shows, which a short window keeps below the stored one (ContentView.h). The timeline
// view's state clamps the height; the settings keep the height the drag ends with, written once,
// not at every step. A drag keeps going while the pointer is outside the bar or the window, since
// the bar holds the mouse until the button comes up.
//
// Threads: main thread.

#include <QWidget>

#include <optional>

class TimelineViewState;

class TimelineResizeHandle : public QWidget
{
    Q_OBJECT

public:
    static constexpr int height = 9;

    explicit TimelineResizeHandle(TimelineViewState &view, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    bool isHovering() const { return m_hovering; }
    bool isDragging() const { return m_dragStart.has_value(); }
    // The height the timeline row shows now, set by the window's layout.
    void setShownHeight(double height) { m_shownHeight = height; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct DragStart
    {
        double pointerY;
        double height;
    };

    TimelineViewState &m_view;
    std::optional<DragStart> m_dragStart;
    std::optional<double> m_shownHeight;
    bool m_hovering = false;
};
