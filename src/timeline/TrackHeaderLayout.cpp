/*
 * Places one header per row and the menu under the last, subtracting the scroll offset to get from
 * content to view coordinates.
 */
#include "TrackHeaderLayout.h"

namespace timeline {

HeaderColumnLayout headerColumnLayout(const QList<RowLayout> &rows, double scrollY)
{
    HeaderColumnLayout layout;
    layout.headers.reserve(rows.size());
    for (const RowLayout &row : rows) {
        layout.headers.append(
            {row.trackID,
             QRectF(HeaderColumn::headerX, row.y - scrollY, HeaderColumn::headerWidth, row.height)});
    }
    // Without rows there is no last bottom edge to measure from.
    const double menuY = rows.isEmpty() ? HeaderColumn::emptyMenuY
                                        : rows.last().bottom() + Metrics::gap + HeaderColumn::menuDrop;
    layout.menu = QPointF(HeaderColumn::menuX, menuY - scrollY);
    return layout;
}

} // namespace timeline
