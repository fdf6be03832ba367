#pragma once

// Staging: copying a media file into a workspace project's media/ folder so that the project
// folder holds what the project needs. A file is copied once per project: a file of the same name,
// size and bytes already there is used instead, and a different file of the same name gets the
// next free number ("talk 2.mov", "README 2").
//
// Invariants: a name in media/ only ever holds a whole copy. The bytes go to a hidden temporary
// file there first, which takes its name only when complete and never over a file that has it
// meanwhile (another process staging the same name); a failed copy leaves nothing behind.
//
// Threads: any; the editor stages on the copy pool. Stagings into one project wait for each
// other within the process, so two imports of same-named different files cannot both take the
// same free name or both miss each other's copy.
//
// Failure: the sentence of the folder that could not be made or of the copy that failed.

#include "editor/ports/LocalFile.h"
#include "model/Result.h"

#include <QUrl>

namespace Workspace {

// Copies `file` into `<project>/media/` (made when missing), or finds the identical copy already
// there; the file the project should use, and whether this call made it.
Result<LocalFile> stage(const QUrl &file, const QUrl &project);

// The n-th name of a file among same-named others: the name itself for 1, else "<base> <n>" before
// the last extension ("talk 2.mov", "a.b 2.mov"); a name without an extension, or whose only dot
// leads it (".notes"), takes the number at its end ("README 2", ".notes 2").
QString numberedName(const QString &name, int n);

} // namespace Workspace
