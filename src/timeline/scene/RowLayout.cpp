/*
 * Stacks the tracks into rows and answers which row lies at a height or belongs to a track. The
 * lookups work on the list that rows() returned, so callers must pass rows computed from the
 * current tracks.
 */
#include "timeline/scene/RowLayout.h"

#include <algorithm>

namespace timeline {

double Metrics::rowHeight(TrackKind kind)
{
    switch (kind) {
    case TrackKind::video:
        return 64;
    case TrackKind::audio:
        return 36;
    case TrackKind::subtitles:
        return 28;
    case TrackKind::text:
        return 34;
    }
    return 64;
}

QList<RowLayout> Metrics::rows(const QList<Track> &tracks)
{
    QList<RowLayout> rows;
    rows.reserve(tracks.size());
    // A video track followed by an audio track gives rows at 32 and 32 + 64 + 6 = 102.
    double y = firstRowTop;
    for (const Track &track : tracks) {
        const double height = rowHeight(track.kind);
        rows.append({track.id, track.kind, y, height, track.isLocked});
        y += height + gap;
    }
    return rows;
}

double Metrics::totalHeight(const QList<Track> &tracks)
{
    const QList<RowLayout> all = rows(tracks);
    // Those two rows end at 138, so with gap and add zone they need 174 and the minimum of 190
    // applies.
    const double height = all.isEmpty() ? 62 : all.last().bottom() + gap + addZone;
    return std::max(height, minimumTotalHeight);
}

double Metrics::addZoneTop(const QList<RowLayout> &rows)
{
    return rows.isEmpty() ? firstRowTop : rows.last().bottom() + gap;
}

std::optional<RowLayout> Metrics::rowAt(const QList<RowLayout> &rows, double contentY)
{
    for (const RowLayout &row : rows) {
        // The band is half open: a y equal to the bottom already lies in the gap.
        if (row.y <= contentY && contentY < row.bottom())
            return row;
    }
    return std::nullopt;
}

std::optional<RowLayout> Metrics::rowFor(const QList<RowLayout> &rows, const QUuid &trackID)
{
    for (const RowLayout &row : rows) {
        if (row.trackID == trackID)
            return row;
    }
    return std::nullopt;
}

std::optional<RowLayout> Metrics::targetRow(const QList<RowLayout> &rows, double contentY, TrackKind kind)
{
    for (const RowLayout &row : rows) {
        // Widened bands of neighbouring rows overlap in the gap between them. With two video rows
        // at 32–96 and 102–166, y = 99 fits both and the upper one wins.
        if (row.kind == kind && !row.isLocked && row.y - gap <= contentY && contentY < row.bottom() + gap)
            return row;
    }
    return std::nullopt;
}

} // namespace timeline
