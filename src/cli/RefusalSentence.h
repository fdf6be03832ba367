#pragma once

// The command line's words for a refused edit: a track by its reference (v2), a place by its time,
// and the tools that are the way out (track_set, track-add). A refusal both roads say alike is its
// own sentence.

#include "model/Result.h"

QString commandLineSentence(const Error &error);
