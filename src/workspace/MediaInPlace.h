#pragma once

// Which media files a workspace project uses where they lie: those inside the workspace folder
// (including every project's media/ folder) and those inside one of its media folders. Any other
// file is copied into the project before it is imported (MediaStaging.h).
//
// Paths are compared only in their canonical form (Workspace::canonicalPath): "." and ".."
// removed, symbolic links resolved. A file lies under a folder when its path begins with the
// folder's followed by "/", so /Footage2/a.mov is not under /Footage, and no folder lies under
// itself. Nothing here fails; a path that cannot be resolved is compared as written.
//
// Threads: the caller's; each call looks at the disk to resolve links.

#include <QList>
#include <QUrl>

namespace Workspace {

// True when `file` lies under `folder` (see above).
bool liesUnder(const QUrl &file, const QUrl &folder);
// The canonical form of `folder` followed by "/", to test many files against one folder.
QString folderPrefix(const QUrl &folder);

// True when the file is used in place: it lies under the workspace folder or under one of the
// media folders.
bool isReferenced(const QUrl &file, const QUrl &workspace, const QList<QUrl> &mediaFolders);

} // namespace Workspace
