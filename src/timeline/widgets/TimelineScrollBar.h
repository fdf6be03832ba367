#pragma once

// The timeline's vertical scroll bar: thin, in a column of its own right of the view (the gutter),
// level with the rows below the ruler, so it never lies over a clip; shown only while some rows lie
// outside the view, so a person sees that there are more. After every pass of the view it takes
// the view's range, page and scroll; dragging it scrolls the view, which reports the scroll on as
// it does a wheel's.
//
// Threads: main thread.

#include <QScrollBar>

class TimelineView;

class TimelineScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    static constexpr int thickness = 10;
    static constexpr int gutterWidth = 14;

    // A child of `gutter`, the column as high as the view beside it, gutterWidth wide.
    TimelineScrollBar(TimelineView &view, QWidget *gutter);

    // Takes the view's range, page and scroll, and its place in the gutter level with the rows.
    void follow();

private:
    TimelineView &m_view;
};
