#pragma once

// What a command that adds a clip reports: the clip, and the start it was asked for, which the
// command line's placement note compares with where the clip landed.

#include <QUuid>

struct Placement
{
    QUuid clipID;
    double wanted = 0;
};
