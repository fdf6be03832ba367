#pragma once

// Which stretch of each clip's box the clips drawn over it leave in sight. A row's clips are drawn
// in left-edge order, each over those before it, and a free track may stack thousands of them in
// one place: painting, posters and waves then keep to what shows, so a row costs what its width
// holds, never what lies beneath.
//
// Invariants
// - A clip hides what lies under the middle of its body, a point in from its rounded ends, where
//   the body is opaque from top to bottom; the ends show what is beneath. A clip that does not sit
//   still in its row (gliding, dragged, lifted) or that is drawn see-through hides nothing.
// - What shows of a clip is kept as at most two stretches of its box: the last stretch in sight,
//   and before it one from the first point in sight to the end of the stretch in sight before the
//   last. Exactly what shows when the clips above part it in two at most (a clip on another's
//   tail, stacked clips whose rounded ends show); else a little more, never less.
//
// Threads: any; works on the records it is given.

#include "model/json/IDKey.h"
#include "timeline/scene/IntervalIndex.h"
#include "timeline/scene/SceneRecords.h"

namespace timeline {

// How far in from each end a clip hides what lies beneath it: a point past its rounding, where its
// body covers every line of the row.
double coverInset(const ClipLayers &layers);

// Sets `uncovered` of the records of a row's entries from the frames and looks they hold.
// `floating` names clips that move or are held apart from the row this pass (a glide, a drag).
void coverClips(IDHash<ClipLayers> &records, const IntervalIndex &row, const IDSet &floating);
// The same for the entries whose boxes a clip starting between content x `from` and `to` may
// cover: what a change of the clips starting there (before or after it) can change, and all it
// can. The entries that can cover those are looked at, the rest of the row is not.
void coverClipsAround(IDHash<ClipLayers> &records, const IntervalIndex &row, const IDSet &floating,
                      double from, double to);

} // namespace timeline
