#pragma once

// Which media files a workspace project uses where they lie: those inside the workspace folder
// (including every project's media/ folder) and those inside one of its media folders. Any other
// file is copied into the project before it is imported (MediaStaging.h).
//
// Paths are compared only in their canonical form (Workspace::canonicalPath): "." and ".."
// removed, symbolic links resolved; a file lies under a folder as Workspace::liesUnder says.
// Nothing here fails; a path that cannot be resolved is compared as written.
//
// Threads: the caller's; each call looks at the disk to resolve links.

#include "model/workspace/WorkspacePaths.h"

#include <QList>
#include <QUrl>

namespace Workspace {

// True when the file is used in place: it lies under the workspace folder or under one of the
// media folders.
bool isReferenced(const QUrl &file, const QUrl &workspace, const QList<QUrl> &mediaFolders);

} // namespace Workspace
