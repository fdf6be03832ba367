#pragma once

// The take of a voiceover while it is recorded: a red block on the target track's row from the
// time recording began to the playhead, with the level peaks received so far drawn inside it as
// the clip wave it will become (ClipMedia.h's bars, without a volume factor, indexed from the take's
// start).
//
// Invariants: the block is at least 2 points wide; it lies in view coordinates (it follows both
// scrolls) and is hidden without a take, without a player, or when its track has no row. Bars are
// built only for the part of the block inside the view, so a long take costs what a short one does.
//
// Threads: pure functions; the view calls them on the main thread at every tick of a take.

#include "timeline/scene/RowLayout.h"
#include "timeline/scene/SceneRecords.h"
#include "timeline/scene/TimelineScene.h"

#include <QList>
#include <QRectF>
#include <QUuid>

#include <optional>

namespace timeline {

// What the host copies from the editor state: where the take starts, its track and its peaks
// (50 a second, oldest first).
struct RecordingTake
{
    std::optional<double> start;
    std::optional<QUuid> trackID;
    QList<float> peaks;
};

struct RecordingLane
{
    Layer block;
    // In the block's coordinates.
    QList<QRectF> bars;
};

// The lane for the player's time `playerTime` (none without a player).
RecordingLane layoutRecordingLane(const RecordingTake &take, std::optional<double> playerTime,
                                  const QList<RowLayout> &rows, const SceneView &view);

} // namespace timeline
