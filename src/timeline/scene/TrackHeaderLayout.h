#pragma once

// Where the track header column puts its headers and its "Add Track" menu: each header level with
// its timeline row, both shifted up by the same vertical scroll, so a header and its row stay side
// by side whatever the project holds and however far the rows are scrolled. The column owns no
// scroll of its own; it reads the one the timeline reports.
//
// Pure values and functions over the row layout (RowLayout.h): any thread.

#include "timeline/scene/RowLayout.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QUuid>

namespace timeline {

namespace HeaderColumn {

inline constexpr double width = 232;
inline constexpr double headerWidth = 224;
inline constexpr double headerX = 8;
inline constexpr double menuX = 14;
// The menu's top lies this far into the add zone.
inline constexpr double menuDrop = 3;

} // namespace HeaderColumn

struct HeaderPlacement
{
    QUuid trackID;
    // In the column's coordinates, already shifted by the scroll.
    QRectF frame;

    bool operator==(const HeaderPlacement &) const = default;
};

struct HeaderColumnLayout
{
    QList<HeaderPlacement> headers;
    // The "Add Track" menu's top-left corner, shifted by the scroll.
    QPointF menu;
};

// The headers of `rows`, in row order, and the menu under them, all moved up by `scrollY`.
HeaderColumnLayout headerColumnLayout(const QList<RowLayout> &rows, double scrollY);

} // namespace timeline
