/*
 * Places the block of a running take from its start to the player's time and, once peaks have come
 * in, builds the bars of its visible part.
 */
#include "timeline/scene/RecordingLane.h"

#include "kit/Palette.h"
#include "timeline/scene/ClipMedia.h"

#include <algorithm>
#include <cmath>

namespace timeline {

RecordingLane layoutRecordingLane(const RecordingTake &take, std::optional<double> playerTime,
                                  const QList<RowLayout> &rows, const SceneView &view)
{
    RecordingLane lane;
    lane.block.background = kit::colour(kit::Colour::destructive, 0.9);
    lane.block.cornerRadius = 6;
    lane.block.hidden = true;
    const auto row = std::find_if(rows.cbegin(), rows.cend(),
                                  [&take](const RowLayout &r) { return r.trackID == take.trackID; });
    // These checks guard the dereferences below; returning early leaves the block hidden.
    if (!take.start || !std::isfinite(*take.start) || !playerTime || !take.trackID || row == rows.cend())
        return lane;
    const double s = *take.start;
    // A player standing before the start gives a zero length, which the next step widens to 2
    // points.
    const double t = std::max(*playerTime, s);
    const double scale = view.pixelsPerSecond;
    const double width = std::max((t - s) * scale, 2.0);
    const double x0 = s * scale + Metrics::leftPad - view.scrollX;
    lane.block.frame = QRectF(x0, row->y - view.scrollY, width, row->height);
    lane.block.hidden = false;
    if (take.peaks.isEmpty())
        return lane;
    // The first visible x is rounded down to an even point, matching the bars' spacing, so
    // scrolling does not shift their pattern: x0 = −101 gives 100.
    const double from = std::max(2 * std::floor(-x0 / 2), 0.0);
    const double to = std::min(width, view.width - x0);
    lane.bars = waveBars(take.peaks, {from, to, 0, scale, 1, row->height});
    return lane;
}

} // namespace timeline
