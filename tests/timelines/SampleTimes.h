#pragma once

// The moments a generated project is looked at: on the 30 fps frame grid, so that the exported
// frame of a moment is the frame composed for it. Cuts are the first frames at or after each place
// the picture's layers change (the video composition's stretches) and each text or caption bar
// edge; the frame before each is looked at too.

#include "fixtures/SeededRandom.h"
#include "model/project/Project.h"
#include "render/composition/BuiltComposition.h"

#include <QList>

struct SampleTimes
{
    static constexpr double kFrame = 1.0 / 30;

    // Where the picture changes, each on the grid: all of them, or as many as asked, at random.
    QList<double> cuts;
    // Cuts and the frames before them, `random` random frames and the end, in order.
    QList<double> all;

    // On the grid: the first frame at or after `time`.
    static double frameAtOrAfter(double time);
};

SampleTimes sampleTimes(const Project &project, const BuiltComposition &built, SeededRandom &random,
                        int randomCount, int mostCuts);
