#pragma once

// Two lines of edits of one project joined: the editor's unsaved edits and a change written to its
// file elsewhere (another editor, the assistant, a person with a text editor). Tracks, clips and
// media are matched by id; a thing changed on one side only takes that side's value, a thing
// changed alike on both takes it too, and a thing changed apart on both is a conflict.
//
// Each side is compared with its own copy of the common start: the editor's in memory, and the one
// read back from the file, so that a value's round trip through the document never reads as an
// edit. A clip's place on a magnetic track follows from the clips before it, so there only the
// order of the clips counts, not their starts. Texts both sides added that overlap on one text
// track both stay at their times: those that do not fit beside the editor's own move to a text
// track of their own just above, so two editors adding texts at once never conflict.
//
// Invariants: with no conflict the result holds every change of both sides; with one, the caller
// keeps a side whole, since a half-joined project is neither side's.
//
// Threads: any; plain functions over values.

#include "model/project/Project.h"

#include <QStringList>

struct ProjectMerge
{
    struct Sides
    {
        Project mineBase;
        Project mine;
        Project theirsBase;
        Project theirs;
    };

    Project project;
    // What both sides changed apart, named for the person: "the track Text 1", "a clip on Video 1".
    QStringList conflicts;

    static ProjectMerge of(const Sides &sides);
};
