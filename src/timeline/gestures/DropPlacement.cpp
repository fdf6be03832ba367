/*
 * Turns dragged URLs into importable files and a point into a drop target. droppedFiles filters
 * the URLs, dropKind reduces the files to one track kind, and dropTarget tries its choices from
 * the most specific to a new track, each return ending the search. Row tests work in content
 * coordinates, so the vertical scroll is added to the point first. insertionTime is separate and
 * only tells where a clip would stand on a given track.
 */
#include "timeline/gestures/DropPlacement.h"

#include "render/media/MediaImporter.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace timeline {

namespace {

std::optional<DropTarget> placeholderTarget(QPointF point, TrackKind kind, const Project &shown,
                                            const QList<RowLayout> &rows, const SceneView &view)
{
    const HitTarget hit = hitTarget(point, shown, rows, view);
    if (hit.kind != HitTarget::Kind::clip)
        return std::nullopt;
    const std::optional<Project::ClipLocation> at = shown.locate(hit.clipID);
    if (!at)
        return std::nullopt;
    const Track &track = shown.tracks.at(at->track);
    const Clip &clip = track.clips.at(at->clip);
    if (!clip.isPlaceholder() || track.kind != kind || track.isLocked)
        return std::nullopt;
    // The time is the placeholder's own start, not the pointer's.
    return DropTarget {track.id, kind, clip.timelineStart, clip.id, false};
}

std::optional<QUuid> nearestRow(const QList<RowLayout> &rows, double contentY, TrackKind kind)
{
    std::optional<QUuid> best;
    double bestDistance = 0;
    for (const RowLayout &row : rows) {
        if (row.kind != kind || row.isLocked)
            continue;
        const double distance = std::abs(row.y + row.height * 0.5 - contentY);
        // The strict comparison keeps the earlier row on a tie: with middles at 20 and 70, a point
        // at 45 is 25 from both and the first row stays.
        if (!best || distance < bestDistance) {
            best = row.trackID;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

QList<DroppedFile> droppedFiles(const QList<QUrl> &urls)
{
    QList<DroppedFile> files;
    for (const QUrl &url : urls) {
        // The importer goes by the name, so a folder called "clip.mp4" would pass without this.
        if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile())
            continue;
        if (const std::optional<MediaKind> kind = MediaImporter::kind(url))
            files.append({url, *kind});
    }
    return files;
}

QList<QUrl> urlsOf(const QList<DroppedFile> &files)
{
    QList<QUrl> urls;
    urls.reserve(files.size());
    for (const DroppedFile &file : files)
        urls.append(file.url);
    return urls;
}

TrackKind dropKind(const QList<DroppedFile> &files)
{
    const bool allAudio = std::all_of(files.cbegin(), files.cend(),
                                      [](const DroppedFile &file) { return file.kind == MediaKind::audio; });
    // all_of is true for an empty list, so without the first test a drop of no files would ask for
    // an audio track.
    return !files.isEmpty() && allAudio ? TrackKind::audio : TrackKind::video;
}

DropTarget dropTarget(QPointF point, const QList<DroppedFile> &files, const Project &shown,
                      const QList<RowLayout> &rows, const SceneView &view)
{
    const TrackKind kind = dropKind(files);
    const double time = std::max(0.0, Metrics::time(point.x(), view.scrollX, view.pixelsPerSecond));
    // A target names a single placeholder, so several files skip this and go by row.
    if (files.size() == 1) {
        if (std::optional<DropTarget> target = placeholderTarget(point, kind, shown, rows, view))
            return *target;
    }
    const double contentY = point.y() + view.scrollY;
    if (const std::optional<RowLayout> row = Metrics::rowAt(rows, contentY);
        row && row->kind == kind && !row->isLocked)
        return {row->trackID, kind, time, std::nullopt, false};
    // This has to come before nearestRow, which has no distance limit and would pull a drop in the
    // add zone back to a matching row. The empty test also guards last().
    if (rows.isEmpty() || contentY >= rows.last().bottom() + Metrics::gap)
        return {std::nullopt, kind, time, std::nullopt, false};
    // When no unlocked row has the kind, nearestRow gives nothing, which asks for a new track.
    return {nearestRow(rows, contentY, kind), kind, time, std::nullopt, false};
}

double insertionTime(const Track &track, double time)
{
    if (!track.isMagnetic)
        return time;
    const qsizetype index = track.insertionIndex(time);
    // With clips at 0–4 s and 4–9 s, index 1 gives 4; index 2 is past the last clip and gives the
    // track's end, 9.
    return index < track.clips.size() ? track.clips.at(index).timelineStart : track.end();
}

} // namespace timeline
