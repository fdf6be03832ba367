#pragma once

// A workspace project's project.json written by someone else (another editor, the assistant, a
// person with a text editor) while this editor holds the project. Nothing either side confirmed
// is dropped: the read-back joins the disk's change with the editor's unsaved edits
// (ProjectMerge.h), as does a save that finds the change first; where both changed the same thing
// apart, the editor keeps its own project and puts the disk's version beside it as
// "project on disk <date time>.json", saying so in the alert and in `status`'s "notice". A join
// is said in the notice too. Aside names are taken by exclusive creation, so two editors keeping
// a version aside at once never write over each other's.
//
// Threads: main thread, except holdsExactly, which any thread may call.

#include "model/Result.h"
#include "model/project/Project.h"

#include <QByteArray>
#include <QString>

#include <optional>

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

// A version of the project read from its file that the editor did not know.
struct DiskVersion
{
    QByteArray bytes;
    // The file as the editor last knew it, decoded as `bytes` were: where the change started from.
    std::optional<Project> base;
    Project project;
};
// The editor's unsaved edits joined with `disk`: the joined project when the two changed different
// things, said in the notice; none when both changed one thing apart (or the start is not known),
// the editor keeping its own project and the disk's version kept aside and said; the refusal when
// it could not be kept aside.
Result<std::optional<Project>> joinWithEdits(AppState &state, const DiskVersion &disk);

} // namespace WorkspaceProject
