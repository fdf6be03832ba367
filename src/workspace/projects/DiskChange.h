#pragma once

// A workspace project's project.json written by someone else (another editor, the assistant, a
// person with a text editor) while this editor holds the project. Nothing either side confirmed
// is dropped: the read-back joins the disk's change with the editor's unsaved edits
// (ProjectMerge.h), and where both changed the same thing apart, or a save finds a change not yet
// read, the editor keeps its own project and puts the disk's version beside it as
// "project on disk <date time>.json", saying so in the alert and in `status`'s "notice".
//
// Threads: main thread, except holdsExactly, which any thread may call.

#include "model/Result.h"

#include <QByteArray>
#include <QString>

class AppState;

namespace WorkspaceProject {

// True when the regular file at `path` holds exactly `bytes`; read in pieces into one small
// buffer, so the editor's own save, the common case, costs no copy of the whole file.
bool holdsExactly(const QString &path, const QByteArray &bytes);
// True when the open workspace project's file is there and holds other bytes than the editor last
// wrote or read, or while a read-back has read a change and not yet put it in place: a change the
// project does not hold yet.
bool changedUnread(AppState &state);
// Writes `bytes` beside the open workspace project's file under a name of its own, and tells the
// person and the assistant: `why` begins the sentence, which then says where the disk's version is.
Result<void> keepAside(AppState &state, const QByteArray &bytes, const QString &why);

} // namespace WorkspaceProject
