#pragma once

// Placing clip after clip on one project, each exactly where Project::place() puts it, at the
// cost of the clip's neighbourhood rather than of its whole track.
//
// Placing one clip looks at its whole track: the free room of a free track, the midpoints of a
// magnetic one, the track's end, and its order once the clip is in. A Placing learns each track
// it meets once, and keeps what it learnt up to date with each clip it places: a free track's room
// loses the clip's stretch, a magnetic track packed from 0 takes a clip at its end without a walk
// over the others, and a track in order stays in order with the clip put where sorting would put
// it. Project::place() is one such step; a template's apply is many on one Placing. A magnetic
// track that is not packed, or that holds a clip ending before it starts (a hand-edited file),
// is looked at whole for each clip, as placing it alone would.
//
// Invariant: while a Placing is used, the tracks it has met change only through it: other tracks
// may be added and any track's other fields set, but a clip edited behind its back, or a track
// switched between magnetic and free, leaves it reading a track that is no longer there.
//
// Threads: a plain value over the project it is given, on that project's thread.

#include "model/project/FreeRoom.h"
#include "model/project/Project.h"

#include <QHash>
#include <QUuid>

#include <optional>

class Placing
{
public:
    explicit Placing(Project &project);

    // Project::place(): the clip on the track, at the nearest free room to `at` (never before 0)
    // on a free track or at the insertion index of `at` on a magnetic one. Returns the clip's own
    // id; nothing, with the project unchanged, for an unknown track or when no gap fits.
    std::optional<QUuid> place(Clip clip, const QUuid &trackID, double at);
    // Track::end() of one of the project's tracks.
    double end(const Track &track);
    // Track::freeStart() of one of the project's tracks, excluding no clip and without a limit.
    std::optional<double> freeStart(const Track &track, double length, double near);

private:
    // What is known of one track.
    struct Layout
    {
        // Free: the clips are sorted by start. Magnetic: packed from 0, no clip of negative
        // length, so that the clips' midpoints never decrease and the last clip ends the track.
        bool ordered = false;
        // The latest clip end (Track::end() of a free track); none without clips.
        std::optional<double> latestEnd;
        // The track's free room, made when first asked for.
        std::optional<FreeRoom> room;
    };

    Layout &layout(const Track &track);
    FreeRoom &room(const Track &track, Layout &known);
    void placeMagnetic(Track &track, Layout &known, const Clip &clip, double at);
    bool placeFree(Track &track, Layout &known, Clip clip, double at);

    Project &m_project;
    QHash<QUuid, Layout> m_layouts;
};
