#pragma once

// The workspace's path rules that the project files need below the workspace itself: which file is
// a workspace project's document, the one form in which media paths are compared, and which files
// lie under a folder. The
// workspace (one ordinary folder holding projects/<Name>/project.json, shared settings and caches)
// reopens this namespace with the rest of its functions. Path rules only: nothing here reads a file.

#include "model/workspace/CanonicalPath.h"

#include <QUrl>

namespace Workspace {

// The one form in which media paths are compared; the project document uses it too.
using ::canonicalPath;

// True for a file named exactly "project.json" whose folder lies directly inside a folder named
// exactly "projects". Looks at the path only, never at the disk.
bool isProjectDocument(const QUrl &fileURL);

// True when `file` lies under `folder`, both compared in their canonical form: its path begins
// with the folder's followed by "/", so /Footage2/a.mov is not under /Footage, and no folder lies
// under itself. A path that cannot be resolved is compared as written.
bool liesUnder(const QUrl &file, const QUrl &folder);
// The canonical form of `folder` followed by "/", to test many files against one folder.
QString folderPrefix(const QUrl &folder);

} // namespace Workspace
