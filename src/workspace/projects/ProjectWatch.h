#pragma once

// What the workspace keeps for the open project of one editor state: the watcher of the project's
// folder and the count of changed files read back, one of the workspace's units
// (workspace/state/WorkspaceUnits.h). Making it also ties the state's debounced save
// (DocumentState::workspaceSaveDue) to the workspace project's save, queued, so that the save
// runs after the code that marked the project dirty has returned. It watches nothing
// until a road by which a workspace project becomes the open one (opening, creating, renaming)
// starts the project watcher.
//
// Threads: main thread, like the state.

#include <QByteArray>
#include <QtGlobal>

#include <memory>
#include <optional>

class AppState;
class FolderWatcher;

struct ProjectWatch
{
    explicit ProjectWatch(AppState &state);
    ~ProjectWatch();

    // The open workspace project's folder and project.json; none for other projects or when the
    // folder cannot be watched.
    std::unique_ptr<FolderWatcher> watcher;
    // Raised by every read of project.json that found bytes the editor did not know: a read-back
    // that finds it raised since its own read is no longer the newest and is dropped.
    quint64 reads = 0;
    // The newest of those reads that is in the project or was dropped; while it is behind `reads`,
    // a change read from the file is not in the project yet, and a save keeps it aside.
    quint64 taken = 0;

    // While a read is taken, the bytes the editor knew before it: where the change it read
    // started from, which a save joining the same change needs (the read's bytes are known already).
    std::optional<QByteArray> readFrom;

    bool takingARead() const { return taken != reads; }
};

ProjectWatch &projectWatch(AppState &state);
