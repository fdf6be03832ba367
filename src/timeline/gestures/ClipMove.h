#pragma once

// One step of moving a clip: where the clip would land if the button were released now, worked
// out on the drag's working copy from the pointer alone.
//
// - A media clip held over the middle of a placeholder on a row of its kind (20 % of the
//   placeholder's width, at most 40 points, left free at each end) would replace it: the working
//   copy goes back to the committed project and the clip floats under the pointer.
// - Otherwise the clip may change rows, only to an unlocked row of its track's kind where the
//   editor's move command lets it go (media/clips/MoveCommand.h), and onto a free track only when it has
//   room; it never makes a track. The release commits through that command (moveOf()).
// - On a free track the wanted start snaps (the leading edge first, then the trailing one), stays
//   at or after 0 and lands at the nearest start where the clip fits between the others; without
//   such a start the clip keeps its last place.
// - On a magnetic track the clip goes before the first other clip whose packed middle lies after
//   the dragged clip's middle, and the track packs again; the dragged clip itself floats, kept
//   between time 0 and the end of the packed row.
//
// Pure functions over values; a missing clip or row gives `none` and leaves the copy as it was.

#include "media/clips/MoveCommand.h"
#include "model/project/Project.h"
#include "timeline/scene/RowLayout.h"
#include "timeline/scene/TimelineScene.h"

#include <QPointF>
#include <QRectF>
#include <QUuid>

#include <functional>
#include <optional>

namespace timeline {

// A time snapped to the nearby edges and the playhead (SnapIndex.h), or left as it is.
using Snap = std::function<double(double)>;

struct MoveStep
{
    enum class Outcome { none, replace, free, magnetic };

    Outcome outcome = Outcome::none;
    Project copy;
    std::optional<QUuid> replaceTarget;
    // Where the dragged clip floats, in content coordinates: for `replace` and `magnetic`.
    QRectF floating;
    // `magnetic`: the packed order changed, so the other clips must be laid out again.
    bool orderChanged = false;
};

namespace Moves {

inline constexpr double placeholderMargin = 0.2;
inline constexpr double widestPlaceholderMargin = 40;

} // namespace Moves

// The placeholder a media clip held at `mouse` (view coordinates) would replace: on the committed
// project's unlocked track of `kind` under the pointer, the first placeholder in list order that
// covers the pointer's time, when the pointer is in its middle.
std::optional<QUuid> placeholderUnderMouse(const Project &committed, const QUuid &draggedID, TrackKind kind,
                                           QPointF mouse, const QList<RowLayout> &rows,
                                           const SceneView &view);

// The move a drag's working copy shows for the clip `id`: its track, its start and, on a magnetic
// track, its place in the packed order; nothing when the clip is not in it.
std::optional<ClipMove> moveOf(const Project &copy, const QUuid &id);

// One move step of the clip `id` grabbed `grabOffset` points right of its left edge.
MoveStep moveClip(const Project &copy, const Project &committed, const QUuid &id, double grabOffset,
                  QPointF mouse, const QList<RowLayout> &rows, const SceneView &view, const Snap &snap);

} // namespace timeline
