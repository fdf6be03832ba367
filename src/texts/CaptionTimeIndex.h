#pragma once

// Which caption bar shows at a time, in logarithmic time, with exactly the answer of scanning the
// bars in list order for the first one with start <= t < end: bars may be unsorted, overlap, be
// empty or carry times that are not finite.
//
// The bars' starts and ends cut the timeline into stretches in which the answer cannot change; the
// index keeps each stretch's answer, found once by a sweep over the bars in start order. Building
// takes O(n log n); the index keeps no reference to the bars it was built from.

#include "model/overlays/CaptionBar.h"

#include <QList>

#include <vector>

class CaptionTimeIndex
{
public:
    explicit CaptionTimeIndex(const QList<CaptionBar> &bars);

    // The list offset of the first bar showing at `time`, or -1.
    qsizetype firstAt(double time) const;

private:
    // Sorted, distinct; stretch i runs from m_bounds[i] up to m_bounds[i + 1].
    std::vector<double> m_bounds;
    // The answer within each stretch.
    std::vector<qsizetype> m_first;
};
