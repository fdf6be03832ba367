/*
 * Places each header by its row's position less the scroll, with x and width fixed.
 */
#include "timeline/scene/TrackHeaderLayout.h"

namespace timeline {

HeaderColumnLayout headerColumnLayout(const QList<RowLayout> &rows, double scrollY)
{
    HeaderColumnLayout layout;
    layout.headers.reserve(rows.size());
    for (const RowLayout &row : rows) {
        // A row at y 100 scrolled by 30 puts its header at 70.
        layout.headers.append(
            {row.trackID,
             QRectF(HeaderColumn::headerX, row.y - scrollY, HeaderColumn::headerWidth, row.height)});
    }
    layout.menu = QPointF(HeaderColumn::menuX, Metrics::addZoneTop(rows) + HeaderColumn::menuDrop - scrollY);
    return layout;
}

} // namespace timeline
