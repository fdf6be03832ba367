#pragma once

// Reading a document brings every value within the ranges and lengths the edits keep (the command
// line refuses past them, the window's controls stop at them): a clip's framing and level, a
// track's level and opacity, a text's centre and size, and the length of every kind of text. A
// value no edit could make then never reaches the views or the renderer, nor waits for a later,
// unrelated edit to clamp it without a word: the reader says what it brought in.
//
// Threads: any; a plain function over a value.

#include "model/project/Project.h"

#include <QStringList>

namespace ProjectRanges {

// Brings `project` within the ranges. Returns the kinds of value it changed, each once and in this
// order: "clip framing", "clip levels", "track levels and opacity", "text positions and sizes",
// "text lengths"; none for a project every edit could have made.
QStringList hold(Project &project);

} // namespace ProjectRanges
