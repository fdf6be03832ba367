#pragma once

// The ends of one project track's sound lanes, to find the first lane, in the order they were
// made, that is free at a time. A tree of the lanes' earliest ends answers in logarithmic time,
// where a scan passes every lane still sounding: thousands where thousands of clips overlap.
//
// Threads: a plain value.

#include <QtGlobal>

#include <vector>

class LaneEnds
{
public:
    // Room for `capacity` lanes, none made yet.
    explicit LaneEnds(qsizetype capacity);

    qsizetype count() const { return m_count; }
    // The first lane ending at or before `time`; count() when every lane ends after it.
    qsizetype firstFreeAt(double time) const;
    // Sets where lane `lane` ends now; count() makes a new lane. Within the capacity.
    void setEnd(qsizetype lane, double end);

private:
    qsizetype m_leaves = 1;
    qsizetype m_count = 0;
    // A heap-ordered binary tree: node i holds the earliest end below it, leaves from m_leaves on.
    std::vector<double> m_earliest;
};
