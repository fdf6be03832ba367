#pragma once

// The limits every edit that puts a clip somewhere on the timeline keeps, each refused with its one
// sentence: no time before 0, nothing past the longest timeline (24 hours, beyond which a clip would
// never play), no clip shorter than 0.1 s, and the opening of a refusal for want of room. The
// commands that place, move, trim and add clips check them; the command line checks its wanted
// times with the same functions before it asks.
//
// Threads: any; plain functions over values.

#include "model/Result.h"
#include "model/project/Project.h"

#include <QString>
#include <QUuid>

// A wanted timeline time: refused past the longest timeline ("at must be 86400 or earlier.").
Result<void> withinTimeline(const QString &name, double time);
// A wanted start: refused before 0 ("at must be 0 or later."), then as withinTimeline().
Result<void> onTimeline(const QString &name, double time);
// A clip's length: refused under the shortest piece.
Result<void> longEnough(double length);
// The end of the clip `clipID` in a project about to be committed, and on a magnetic track the end
// of the clips it pushes: "The track's end must be 86400 or earlier.".
Result<void> endsWithinTimeline(const Project &next, const QUuid &clipID);
// The span a refusal offers between two edges: "0:05.79–0:07.96", or "0:03.00–the end" when `to`
// is infinite. Each end is the printed hundredth on the inner side of its edge (within
// `tolerance`), so a time copied from the message is accepted when given back; printing the
// nearest hundredth instead could offer a start before the edge.
QString offeredSpan(double from, double to, double tolerance);
// The same for a single upper bound: "0:02.99" for 2.996.
QString offeredMost(double most, double tolerance);
// The opening of a refusal for want of room near a time: "No room on Video 1 near 0:04.00".
QString noRoomNear(const Track &track, double time);
