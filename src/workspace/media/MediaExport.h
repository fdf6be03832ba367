#pragma once

// Copies of the open video's media files handed out of the project: one file to a place the user
// picks, or every file into one folder. The project's own files are only ever read.
//
// Invariants
// - Exporting a file onto itself (the same file by canonical path or by identity) does nothing, so
//   a copied-in file saved under its own name in its own folder is never lost.
// - A chosen target is replaced in one rename by a complete copy made beside it: a copy that
//   fails leaves the old file as it was and no partial file under any name.
// - "Export All…" never replaces a file already in the folder: a taken name becomes the next free
//   numbered one ("clip 3.mov", "notes 2"), also against files that appear while it copies.
//
// Threads: the commands run on the main thread and copy on the copy pool, one file at a time,
// each awaited before the next, so the windows keep drawing during a large copy. The copies
// themselves run on any thread.
//
// Failure: "Could not export <name on disk>: <reason>" raised as the window's alert; during
// "Export All…" each failing file raises it again, so the last failure shows, and the other files are still
// copied. A place inside a media folder is refused before any copy (editor/files/SaveLocations.h).

#include "model/Result.h"
#include "model/project/MediaAsset.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class AppState;

namespace MediaExport {

// Copies `source` to `target`, replacing what is there; nothing happens when both are one file.
Result<void> copyOver(const QString &source, const QString &target);
// Copies `source` into `folder` under its name, or the first free numbered one; the path written.
Result<QString> copyInto(const QString &source, const QString &folder);

// Asks where to save a copy of the file, its name preset, and copies it there.
QCoro::Task<> exportFile(AppState &state, MediaAsset asset);
// Asks for a folder and copies every file of the list into it, in list order.
QCoro::Task<> exportAll(AppState &state, QList<MediaAsset> assets);

} // namespace MediaExport
