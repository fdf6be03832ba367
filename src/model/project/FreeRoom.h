#pragma once

// The room on a free track: the gaps its clips leave from 0 on, and the open stretch after the
// last one. Track::freeStart() asks it once and drops it; a Placing keeps one per track and takes
// each placed clip out of it, so that placing many clips costs each clip its neighbourhood, not
// the whole track.
//
// The gaps are exactly those the free-start rule walks: the clips sorted by start, a cursor from 0
// that each clip moves to the later of itself and the clip's end, a gap wherever the cursor lies
// strictly before the next start. The nearest start is found from the gap around the wanted time
// outward, and only as far as a gap could still be as near as the best one found: the answer,
// ties included, is the one a walk over every gap gives.
//
// Threads: a plain value, on any thread.

#include "model/project/ClipList.h"

#include <QList>
#include <QUuid>

#include <optional>
#include <vector>

struct Clip;

class FreeRoom
{
public:
    // The room `clips` leave, the clip `excluding` left out.
    explicit FreeRoom(const ClipList &clips, const std::optional<QUuid> &excluding = {});

    // The start nearest `near` at which `length` seconds fit, ending by `limit` when one is given;
    // nothing when no gap is long enough (Track::freeStart() states the rule).
    std::optional<double> nearestStart(double length, double near, std::optional<double> limit) const;
    // The same answer for `clips` in order of start, from the room of the clips around `near`: a
    // window of them, widened until no gap outside it could be as near as the best inside. After
    // an edit of a long track that costs the clips near the wanted time, not the track.
    static std::optional<double> nearestStartAround(const ClipList &clips, double length, double near,
                                                    std::optional<double> limit);

    // Takes the clip from `start` to `end` out of the room. False, with the room unchanged, when
    // the room can no longer follow by itself: the clip, or one it was made of, ends before it
    // starts, which moves the gaps the way only a new room from the track's clips gives.
    bool occupy(double start, double end);

private:
    // The room clips `first` up to `last` leave after `cursor`, and the gap before clip `last`;
    // the open stretch after them only when `last` is the end of the list.
    FreeRoom(const ClipList &clips, qsizetype first, qsizetype last, double cursor);
    // Walks the cursor (the open stretch's start) over the next clip in start order, keeping the
    // gap before it.
    void pass(double start, double end);

    struct Gap
    {
        double start;
        double end;
    };

    // The nearest start found so far and its distance from the wanted time.
    struct Best
    {
        std::optional<double> start;
        double distance;
    };
    // Takes the gap's start for `length` seconds near `near` when it fits and is strictly nearer
    // than the best: of two equally near, the gap considered first keeps it.
    static void consider(const Gap &gap, double length, double near, Best &best);
    // The nearest fitting start before the limit's last check, and how near it is.
    Best nearest(double length, double near, std::optional<double> limit) const;
    static std::optional<double> withinLimit(const Best &best, double length, std::optional<double> limit);

    // The gaps between clips, in order: their starts and their ends never decrease.
    std::vector<Gap> m_gaps;
    // Where the open stretch after the last clip begins.
    double m_tail = 0;
    // False for a window that ends before the last clip: it has no open stretch.
    bool m_open = true;
    // False once a clip of negative length went in: its gaps may overlap the ones beside them.
    bool m_plain = true;
};
