#pragma once

// Trimming a clip: moving its edges on the timeline or in its file. What a trim may do is decided
// here once, for the timeline's edge drag, the command line's clip_trim and a text's new length
// alike: the clip stays within its source (from 0 to Project::maxSourceTime()), at least 0.1 s
// long, starting at 0 or later and, on a free track, between its neighbours and within the longest
// timeline. On a magnetic track the later clips ripple instead, and the track's end must stay
// within the longest timeline. The drag keeps its edge inside trimLimits() as the pointer moves;
// the command refuses an edge outside them with the sentence saying why, and leaves the project as
// it was.
//
// Threads: main thread for the command; the rules are plain functions over values.

#include "model/Result.h"
#include "model/project/Project.h"

#include <QUuid>

#include <optional>

class AppState;

// The edges a trim asks for, each optional: timeline start and end (the source follows), and
// source in and out points, which override what start and end gave.
struct ClipTrim
{
    QUuid clipID;
    std::optional<double> start, end, in, out;
};

// What a trim of a clip may do where it stands.
struct TrimLimits
{
    // The latest source time it may play.
    double maxSource = 0;
    // Packed: no neighbour bounds its edges, the later clips move instead.
    bool magnetic = false;
    // On a free track, the room between the clips before and after it.
    Track::Neighbors room;
};

TrimLimits trimLimits(const Project &project, const Track &track, const Clip &clip);
// The project with the trim made and audio kept inside the timeline; the project as it is for a
// clip that is not in it.
Result<Project> trimmedProject(const Project &project, const ClipTrim &trim);
// Commits trimmedProject() as "Trim Clip", the playhead going to `seekTo` when given.
Result<void> trimClip(AppState &state, const ClipTrim &trim, std::optional<double> seekTo = std::nullopt);
// The command line's new length for the text `clipID`, from where it starts: the trim of its end
// that the window makes with the timeline's edge drag, by the same rules, in the command line's
// words. It is a step of its own, "Resize Text", without a rebuild (texts are drawn over the
// picture), and a clash with the next text is said as the length the text may reach.
Result<void> resizeText(AppState &state, const QUuid &clipID, double length);
