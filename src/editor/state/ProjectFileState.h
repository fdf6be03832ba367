#pragma once

// What the editor remembers of the open project's file beyond its location: the bytes it last
// wrote there or read from there and the project they hold, the format version of a file a newer
// editor wrote, what reading it brought within range, and what the editor said of a change made to
// it elsewhere. All go when another project replaces the open one.
//
// One of the editor's units of a state (EditorUnits.h): made after the state, gone before it.
//
// Threads: main thread, like the state.

#include "model/project/Project.h"
#include "platform/files/FileStamp.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

class AppState;

struct ProjectFileState
{
    // The bytes of the workspace project's file as this editor last wrote or read them, so that
    // its own save seen by the watcher reads as no change (ProjectReload.h in the workspace).
    std::optional<QByteArray> lastWrittenProject;
    // The project those bytes hold, as this editor held it: where its unsaved edits started from,
    // to join them with a change written elsewhere (DiskChange.h in the workspace).
    std::optional<Project> lastWrittenValue;
    // A loose document's file as this editor last read or wrote it (ChangedDocument.h).
    std::optional<FileStamp> diskStamp;
    // The format version of the file the open project was read from, when a newer editor wrote it
    // (NewerDocument.h); none otherwise.
    std::optional<int> newerFileVersion;
    // What reading the open project's file brought within range (ProjectRanges.h in the model),
    // for the open's note; empty when it needed nothing.
    QStringList heldOnOpening;
    // The last word on a change of the file made elsewhere that the editor did not take whole
    // (DiskChange.h in the workspace); `status` shows it.
    std::optional<QString> notice;
};

ProjectFileState &projectFileState(const AppState &state);
