#pragma once

// The workspace: one ordinary folder holding the user's projects (projects/<Name>/project.json,
// saved by the editor itself), shared settings and caches. Everything here is a free function of
// the namespace; it keeps no state apart from what lies on disk and in the settings.

#include "model/CanonicalPath.h"

#include <QUrl>

namespace Workspace {

// The one form in which media paths are compared; the project document uses it too.
using ::canonicalPath;

// True for a file named exactly "project.json" whose folder lies directly inside a folder named
// exactly "projects". Looks at the path only, never at the disk.
bool isProjectDocument(const QUrl &fileURL);

} // namespace Workspace
