#pragma once

// The vertical geometry of the timeline and its mapping between time and x, shared by the timeline
// view and the track header column so that each header stands beside its row.
//
// One row per track, top to bottom in track order, its height fixed by the track's kind alone; a
// row is a snapshot of the track when the rows were computed. Time t lies at content x
// leftPad + t × pixelsPerSecond; content coordinates become view coordinates less (scrollX,
// scrollY). Pure values and functions: any thread.

#include "model/project/Track.h"

#include <QList>
#include <QUuid>

#include <optional>

namespace timeline {

struct RowLayout
{
    QUuid trackID;
    TrackKind kind = TrackKind::video;
    double y = 0;
    double height = 0;
    bool isLocked = false;

    bool operator==(const RowLayout &) const = default;
    double bottom() const { return y + height; }
};

namespace Metrics {

inline constexpr double firstRowTop = 32;
inline constexpr double gap = 6;
inline constexpr double addZone = 30;
inline constexpr double minimumTotalHeight = 190;
inline constexpr double leftPad = 16;
inline constexpr double rulerHeight = 26;

double rowHeight(TrackKind kind);
QList<RowLayout> rows(const QList<Track> &tracks);
// The stack of rows with the gap and add zone below it, never under 190.
double totalHeight(const QList<Track> &tracks);
// The top of the add zone, the row of the "Add Track" menu: a gap under the last row, or where the
// first row would be.
double addZoneTop(const QList<RowLayout> &rows);

// The row whose band holds content y `contentY`; none in the gaps, the ruler or below the rows.
std::optional<RowLayout> rowAt(const QList<RowLayout> &rows, double contentY);
std::optional<RowLayout> rowFor(const QList<RowLayout> &rows, const QUuid &trackID);
// Where a dragged thing of `kind` may go: the first unlocked row of that kind whose band, widened
// by the gap above and below, holds content y `contentY`.
std::optional<RowLayout> targetRow(const QList<RowLayout> &rows, double contentY, TrackKind kind);

// Content x of a time, and the time shown at a view x.
inline double x(double time, double pixelsPerSecond)
{
    return leftPad + time * pixelsPerSecond;
}
inline double time(double viewX, double scrollX, double pixelsPerSecond)
{
    return (viewX + scrollX - leftPad) / pixelsPerSecond;
}

} // namespace Metrics

} // namespace timeline
