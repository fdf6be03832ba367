#pragma once

// The timeline's vertical scroll bar: thin, over the right edge of the rows below the ruler, and
// shown only while some rows lie outside the view, so a person sees that there are more. After
// every pass of the view it takes the view's range, page and scroll; dragging it scrolls the view,
// which reports the scroll on as it does a wheel's.
//
// Threads: main thread.

#include <QScrollBar>

class TimelineView;

class TimelineScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    static constexpr int thickness = 10;

    // A child of `parent`, which also holds the view.
    TimelineScrollBar(TimelineView &view, QWidget *parent);

    // Takes the view's range, page and scroll, and its place along the view's right edge.
    void follow();

private:
    TimelineView &m_view;
};
