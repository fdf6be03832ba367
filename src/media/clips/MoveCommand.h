#pragma once

// Moving a clip: to another start on its own track, or onto another track. Where a clip may go is
// decided here once, for the timeline's drag and the command line's clip_move alike:
// - the clip's own track and the destination must be unlocked;
// - another track must hold clips (not subtitle bars) of the clip's family: texts on text tracks,
//   media and placeholders on video or audio tracks, a placeholder on its own kind, and media only
//   where it can play (MediaFit.h);
// - on a free track the clip lands at the nearest start where it fits between the others; on a
//   magnetic one it is inserted at the wanted time's insertion point, or at the place in the packed
//   order the move names, and the track packs again;
// - nothing may end past the longest timeline (TimelineLimits.h).
// A refusal leaves the project as it was and says why; a move that changes nothing commits nothing.
//
// Threads: main thread for the command; the rules are plain functions over values.

#include "model/Result.h"
#include "model/project/Project.h"

#include <QUuid>

#include <optional>

class AppState;

struct ClipMove
{
    QUuid clipID;
    // The destination: the clip's own track for a move along it.
    QUuid trackID;
    // The wanted start.
    double to = 0;
    // On a magnetic destination, the clip's index in the packed order instead of the insertion
    // point of `to`: a drag places the clip by its middle among the others as they are packed.
    std::optional<qsizetype> slot;
};

// Whether the clip may leave its track `from` for `destination`, another track, in the order the
// refusals are checked.
Result<void> mayMoveTo(const Project &project, const Clip &clip, const Track &from, const Track &destination);
// The project with the move made, audio kept inside the timeline; the project as it is for a clip
// or destination that is not in it.
Result<Project> movedProject(const Project &project, const ClipMove &move);
// Commits movedProject() as "Move Clip".
Result<void> moveClip(AppState &state, const ClipMove &move);
