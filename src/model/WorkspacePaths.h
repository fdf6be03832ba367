#pragma once

// The workspace's path rules that the project files need below the workspace itself: which file is
// a workspace project's document, and the one form in which media paths are compared. The
// workspace (one ordinary folder holding projects/<Name>/project.json, shared settings and caches)
// reopens this namespace with the rest of its functions. Path rules only: nothing here reads a file.

#include "CanonicalPath.h"

#include <QUrl>

namespace Workspace {

// The one form in which media paths are compared; the project document uses it too.
using ::canonicalPath;

// True for a file named exactly "project.json" whose folder lies directly inside a folder named
// exactly "projects". Looks at the path only, never at the disk.
bool isProjectDocument(const QUrl &fileURL);

} // namespace Workspace
