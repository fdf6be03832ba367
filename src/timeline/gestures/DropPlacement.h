#pragma once

// Where files dragged onto the timeline land, decided without the view: which of the dragged URLs
// count, which kind of track they need, and the target row, time or placeholder under a point.
//
// - Only local files that exist as files (not folders named like media, not broken links) whose
//   kind the media importer knows by name count, in the order given; the rest are dropped silently.
// - The target, in order: one file over an unlocked placeholder of its track kind replaces it; an
//   unlocked row of the needed kind under the point; the nearest such row by its middle (the upper
//   on a tie); else a new track. At or below the add zone it is always a new track. The time is the
//   pointer's, never below 0 and not snapped.
//
// Pure apart from the file checks: any thread, though the view calls it on the main thread.

#include "editor/commands/DropTarget.h"
#include "model/project/MediaAsset.h"
#include "model/project/Project.h"
#include "timeline/gestures/HitTarget.h"
#include "timeline/scene/RowLayout.h"
#include "timeline/scene/TimelineScene.h"

#include <QList>
#include <QPointF>
#include <QUrl>

namespace timeline {

struct DroppedFile
{
    QUrl url;
    MediaKind kind = MediaKind::video;
};

// The importable files among `urls`, in their order.
QList<DroppedFile> droppedFiles(const QList<QUrl> &urls);
QList<QUrl> urlsOf(const QList<DroppedFile> &files);

// Audio when there are files and every one is audio; otherwise video.
TrackKind dropKind(const QList<DroppedFile> &files);

// `point` in view coordinates over `shown` laid out as `rows`.
DropTarget dropTarget(QPointF point, const QList<DroppedFile> &files, const Project &shown,
                      const QList<RowLayout> &rows, const SceneView &view);

// Where a clip dropped at `time` would stand: on a magnetic track the start of the clip at the
// insertion index, or the track's end past the last clip; on a free track `time` itself.
double insertionTime(const Track &track, double time);

} // namespace timeline
