#pragma once

// What the editor remembers of the open project's file beyond its location: the bytes it last
// wrote there or read from there, the format version of a file a newer editor wrote, and what
// reading it brought within range. All go when another project replaces the open one.
//
// Made as the state starts and kept by it (AttachedServices.h).
//
// Threads: main thread, like the state.

#include <QByteArray>
#include <QStringList>

#include <optional>

class AppState;

struct ProjectFileState
{
    // The bytes of the workspace project's file as this editor last wrote or read them, so that
    // its own save seen by the watcher reads as no change (ProjectReload.h in the workspace).
    std::optional<QByteArray> lastWrittenProject;
    // The format version of the file the open project was read from, when a newer editor wrote it
    // (NewerDocument.h); none otherwise.
    std::optional<int> newerFileVersion;
    // What reading the open project's file brought within range (ProjectRanges.h in the model),
    // for the open's note; empty when it needed nothing.
    QStringList heldOnOpening;
};

ProjectFileState &projectFileState(const AppState &state);
