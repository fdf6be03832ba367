#pragma once

// What lies under a point of the timeline view: the answer every pointer gesture starts from, and
// the hover's and the cursor's. Computed on demand over the shown project (the drag copy while a
// drag runs) and the rows of the last pass; nothing stores it but a pending press.
//
// The rules, in order: the ruler band (26 points from the view's top, whatever the scroll); no
// row, or no track behind it, is empty space; on a subtitles row the last caption bar covering the
// x; on any other row the last clip in the track's list covering it. An unlocked track's clips
// have trim zones of a third of their width, at most 9 points, the leading one tested first; then
// a clip that carries sound has its volume band, 4 points either side of its level line, on
// locked rows too. Left boundaries belong to the item, right ones do not.
//
// Pure: any thread, though the view calls it on the main thread.

#include "model/project/Project.h"
#include "timeline/scene/RowLayout.h"
#include "timeline/scene/TimelineScene.h"

#include <QPointF>
#include <QUuid>

#include <optional>

namespace timeline {

enum class Edge { leading, trailing };

struct HitTarget
{
    enum class Kind { clip, volume, caption, ruler, empty };

    Kind kind = Kind::empty;
    QUuid clipID; // clip, volume
    std::optional<Edge> edge; // clip: set inside a trim zone
    QUuid barID; // caption
    QUuid trackID; // caption: the subtitles track

    bool operator==(const HitTarget &) const = default;

    static HitTarget clip(const QUuid &id, std::optional<Edge> edge = {})
    {
        return {Kind::clip, id, edge, {}, {}};
    }
    static HitTarget volume(const QUuid &id) { return {Kind::volume, id, {}, {}, {}}; }
    static HitTarget caption(const QUuid &bar, const QUuid &track)
    {
        return {Kind::caption, {}, {}, bar, track};
    }
    static HitTarget ruler() { return {Kind::ruler, {}, {}, {}, {}}; }
    static HitTarget empty() { return {}; }
    // The clip a hover shows the level line of: the clip or volume hit's, else none.
    std::optional<QUuid> hoveredClip() const;
};

namespace Hits {

inline constexpr double widestTrimZone = 9;
inline constexpr double volumeReach = 4;

// The trim zone at each end of a box `width` points wide.
double trimZone(double width);

} // namespace Hits

// `point` in view coordinates; `view` gives scroll, scale and the loaded media.
HitTarget hitTarget(QPointF point, const Project &shown, const QList<RowLayout> &rows, const SceneView &view);

} // namespace timeline
