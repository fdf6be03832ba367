#pragma once

// Which saved projects of a workspace use files under a folder, and consolidation: copying a
// saved project's files out of such a folder into its own media/ folder and pointing its
// project.json at the copies, so that the folder can go without breaking the video.
//
// A project's files are its project.json's asset references, resolved as the document resolves
// them: relative to the project folder, absolute, or under "~" for the home folder. We keep no
// bookmarks, so a reference resolves by its path alone.
//
// Invariants: consolidation copies, never moves or deletes, the folder's files; project.json is
// rewritten atomically and only when a reference changed. A rewritten reference is
// "media/<file>" without a bookmark, under the same id.
//
// Threads: the caller's; the editor runs consolidation on the copy pool, one project at a time.
//
// Failure: usage never fails; projects whose file cannot be read or decoded are left out.
// Consolidation fails on such a file (nothing copied), on the first copy that fails (copies made
// before stay in media/, project.json is not changed) and on the write.

#include "model/Result.h"
#include "model/workspace/WorkspaceEntry.h"

#include <QList>
#include <QUrl>

#include <optional>

namespace Workspace {

// The files under one folder that one project uses, in the order of its asset references; a file
// referenced twice is listed twice, and files are listed whether or not they exist.
struct Usage
{
    Entry entry;
    QList<QUrl> files;

    bool operator==(const Usage &) const = default;
};

// The workspace's projects that use files under `folder`, newest first, leaving out the project
// whose project.json is `skipping`.
QList<Usage> usage(const QUrl &folder, const QUrl &workspace, const std::optional<QUrl> &skipping);

// Stages each existing file of the project under `folder` and rewrites its references; the number
// of references rewritten.
Result<int> consolidate(const Entry &entry, const QUrl &folder);

} // namespace Workspace
