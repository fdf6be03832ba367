#pragma once

// Which clip of a track a picture shows at a time: the first clip in array order covering it, as
// the track's own lookups pick. A free track keeps its clips sorted by start and a magnetic one
// packs them end to end, so the clips starting at or before a time are a prefix of the array, and
// the first of them to end after it is the first covering it: a search over the running latest
// end finds it in logarithmic time, overlaps included. A track whose clips are out of order is
// searched clip by clip. Made for the times from `lower` to `upper` alone, it indexes only the
// clips that reach them (ClipList::reaching), and answers for those times only.
//
// Threads: a value over the track it was made from; the track must outlive it.

#include "model/project/Track.h"

#include <limits>
#include <vector>

class ClipCover
{
public:
    explicit ClipCover(const Track &track, double lower = -std::numeric_limits<double>::infinity(),
                       double upper = std::numeric_limits<double>::infinity());

    // The first clip in array order covering `time`, or null.
    const Clip *at(double time) const;

private:
    const ClipList &m_clips;
    bool m_sorted = true;
    // The index of the first clip indexed: those before it end before the times asked for.
    qsizetype m_first = 0;
    std::vector<double> m_starts;
    // The latest end among the clips up to each index.
    std::vector<double> m_latestEnds;
};
