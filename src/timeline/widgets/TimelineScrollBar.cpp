/*
 * Keeps a vertical scroll bar and the timeline view in step both ways. A drag of the bar goes to
 * the view's setVerticalScroll(), whose pass ends in laidOut and so in follow(), which copies the
 * view's state back with the bar's signals blocked, so the loop ends there.
 */
#include "TimelineScrollBar.h"

#include "TimelineView.h"
#include "kit/widgets/theme/ScrollAreas.h"
#include "timeline/scene/RowLayout.h"
#include "timeline/scene/Viewport.h"

#include <QSignalBlocker>
#include <QtMath>

#include <algorithm>

using namespace timeline;

TimelineScrollBar::TimelineScrollBar(TimelineView &view, QWidget *gutter)
    : QScrollBar(Qt::Vertical, gutter)
    , m_view(view)
{
    setObjectName(QStringLiteral("TimelineScrollBar"));
    kit::useThinScrollBar(*this);
    connect(&view, &TimelineView::laidOut, this, &TimelineScrollBar::follow);
    connect(this, &QScrollBar::valueChanged, this, [this](int value) { m_view.setVerticalScroll(value); });
    follow();
}

void TimelineScrollBar::follow()
{
    const int rows = std::max(0, m_view.height() - int(Metrics::rulerHeight));
    const double most = Viewport::maxScrollY(m_view.shownProject(), m_view.height());
    {
        // Unblocked, the rounded value would go back to the view as a scroll: 10.4 would become
        // 10.
        const QSignalBlocker quiet(this);
        // Rounded up so the last fraction can be reached: a limit of 120.4 gives 121, which the
        // view clamps back to 120.4.
        setRange(0, qCeil(most));
        setPageStep(std::max(1, rows));
        setSingleStep(int(Metrics::rowHeight(TrackKind::audio)));
        setValue(qRound(m_view.scrollY()));
    }
    setGeometry((gutterWidth - thickness) / 2, int(Metrics::rulerHeight), thickness, rows);
    // The room below the add zone (the least height) scrolls too, but is no reason to show a bar
    // while every row and the "Add Track" row are wholly in view.
    const double top = m_view.scrollY() + Metrics::rulerHeight, bottom = m_view.scrollY() + m_view.height();
    const QList<RowLayout> laid = Metrics::rows(m_view.shownProject().tracks);
    const bool rowsHidden = std::any_of(laid.cbegin(), laid.cend(), [&](const RowLayout &row) {
        return row.y < top || row.bottom() > bottom;
    });
    setVisible(most > 0 && (rowsHidden || Metrics::addZoneTop(laid) + Metrics::addZone > bottom));
}
