#pragma once

// The ends of a project's tracks, kept between its versions for a view that shows the length after
// every change: a track whose clips are still the stored value read last time is not walked again,
// so an edit costs a walk of the tracks it changed, not of the whole project. Holding each track's
// clips keeps them unchanged: a later edit copies what it writes.

#include "model/json/IDKey.h"
#include "model/project/ClipList.h"

struct Project;

class TrackEnds
{
public:
    // The latest end of a clip on a video track and on an audio track, as the project's
    // videoDuration() and audioDuration() give them.
    struct Lengths
    {
        double video = 0;
        double audio = 0;
    };
    Lengths lengths(const Project &project);

private:
    struct Held
    {
        ClipList clips;
        double end = 0;
    };
    IDHash<Held> m_held;
};
