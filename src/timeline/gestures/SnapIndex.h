#pragma once

// Snapping of a dragged edge: the nearest snap point closer than 7 points on screen, the earlier
// one in the points' order on equal distances, else the time itself. The order is 0, the
// playhead, then every clip's start and end in track order and, within a track, list order;
// caption bars are not snap points, placeholders and texts are. One clip, the dragged one, is
// left out.
//
// The clips' edges are kept sorted, so a query costs a binary search instead of a scan of the
// project. refresh() brings the index up to a changed project: a track whose clip list shares
// storage with the one the index saw is skipped, another one's edges are read again, and the
// sorted list is remade only when some edge actually moved (a drag changes the dragged clip's
// track on every step, but on a free track none of the other clips move).
//
// Pure values; one index per drag, on the thread that drags.

#include "model/project/Project.h"

#include <QList>
#include <QUuid>

#include <optional>
#include <vector>

namespace timeline {

inline constexpr double snapDistance = 7;

class SnapIndex
{
public:
    SnapIndex() = default;
    SnapIndex(const Project &project, const std::optional<QUuid> &excluding);

    void refresh(const Project &project);
    // `time` snapped at `pixelsPerSecond`, with the playhead at `playhead` when there is one.
    double snapped(double time, std::optional<double> playhead, double pixelsPerSecond) const;
    // The clip whose edges are left out.
    const std::optional<QUuid> &excluding() const { return m_excluding; }
    // How many times the sorted edges were made; for the benchmark.
    int rebuilds() const { return m_rebuilds; }

private:
    struct Point
    {
        double time = 0;
        qsizetype rank = 0;
    };
    struct TrackEdges
    {
        ClipList source; // the list the edges were read from, shared
        std::vector<double> edges;
    };

    static std::vector<double> edgesOf(const ClipList &clips, const std::optional<QUuid> &excluding);
    void sortPoints();
    // The nearest clip edge to `time`, the lowest rank among equally near ones.
    std::optional<Point> nearestEdge(double time) const;

    std::optional<QUuid> m_excluding;
    QList<QUuid> m_trackIDs;
    std::vector<TrackEdges> m_tracks;
    std::vector<Point> m_points; // by time, then rank
    int m_rebuilds = 0;
};

} // namespace timeline
