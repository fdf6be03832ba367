/*
 * Gathers clip edges per track, merges them into one sorted list and answers snap queries from it.
 * refresh() fills the per-track edges and calls sortPoints() when the merged list would differ;
 * snapped() then weighs 0, the playhead and the one edge nearestEdge() finds. Queries see the
 * project as of the last refresh, so a changed project needs one first.
 */
#include "timeline/gestures/SnapIndex.h"

#include <algorithm>
#include <cmath>

namespace timeline {

SnapIndex::SnapIndex(const Project &project, const std::optional<QUuid> &excluding)
    : m_excluding(excluding)
{
    refresh(project);
}

std::vector<double> SnapIndex::edgesOf(const ClipList &clips, const std::optional<QUuid> &excluding)
{
    std::vector<double> edges;
    edges.reserve(size_t(clips.size()) * 2);
    for (const Clip &clip : clips) {
        if (clip.id == excluding)
            continue;
        edges.push_back(clip.timelineStart);
        edges.push_back(clip.timelineStart + clip.sourceEnd - clip.sourceStart);
    }
    return edges;
}

void SnapIndex::refresh(const Project &project)
{
    QList<QUuid> ids;
    ids.reserve(project.tracks.size());
    for (const Track &track : project.tracks)
        ids.append(track.id);
    const bool sameTracks = ids == m_trackIDs;
    // Per-track entries are matched by position, so an added, removed or reordered track discards
    // them all and forces a new sort, since ranks follow track order.
    if (!sameTracks) {
        m_trackIDs = ids;
        m_tracks.assign(size_t(project.tracks.size()), {});
    }
    bool moved = !sameTracks;
    for (qsizetype i = 0; i < project.tracks.size(); ++i) {
        const ClipList &clips = project.tracks.at(i).clips;
        TrackEdges &known = m_tracks[size_t(i)];
        if (sameTracks && known.source.sharesStorageWith(clips))
            continue;
        std::vector<double> edges = edgesOf(clips, m_excluding);
        moved = moved || edges != known.edges;
        // The list is kept beside its edges even when none moved, so that the next refresh
        // compares storage with the latest one.
        known = {clips, std::move(edges)};
    }
    if (moved)
        sortPoints();
}

void SnapIndex::sortPoints()
{
    m_points.clear();
    qsizetype rank = 0;
    for (const TrackEdges &track : m_tracks) {
        // Ranks run on across tracks, recording the order that sorting by time would lose.
        for (const double edge : track.edges)
            m_points.push_back({edge, rank++});
    }
    std::sort(m_points.begin(), m_points.end(), [](const Point &a, const Point &b) {
        return a.time < b.time || (a.time == b.time && a.rank < b.rank);
    });
    ++m_rebuilds;
}

std::optional<SnapIndex::Point> SnapIndex::nearestEdge(double time) const
{
    const auto before = [](const Point &point, double t) { return point.time < t; };
    const auto right = std::lower_bound(m_points.cbegin(), m_points.cend(), time, before);
    std::optional<Point> best;
    if (right != m_points.cend())
        best = *right;
    if (right != m_points.cbegin()) {
        // The first of the points that share the nearest earlier time has the lowest rank.
        const auto left = std::lower_bound(m_points.cbegin(), right, std::prev(right)->time, before);
        // With edges at 2 (rank 3) and 4 (rank 0), time 3 is 1 from both, and the lower rank picks
        // 4.
        const double leftDistance = time - left->time;
        if (!best || leftDistance < best->time - time
            || (leftDistance == best->time - time && left->rank < best->rank))
            best = *left;
    }
    return best;
}

double SnapIndex::snapped(double time, std::optional<double> playhead, double pixelsPerSecond) const
{
    // At 100 pixels per second this is 0.07 s. The comparison below is strict, so an edge exactly
    // 7 points away does not snap and an equally near later candidate does not replace an earlier
    // one.
    double threshold = snapDistance / pixelsPerSecond;
    double best = time;
    const auto consider = [&](double point) {
        const double distance = std::abs(point - time);
        if (distance < threshold) {
            best = point;
            threshold = distance;
        }
    };
    consider(0);
    if (playhead)
        consider(*playhead);
    if (const std::optional<Point> edge = nearestEdge(time))
        consider(edge->time);
    return best;
}

} // namespace timeline
