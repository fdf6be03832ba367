/*
 * Asks stat for each marker name in turn; any error counts as absent, and a directory counts as
 * present.
 */
#include "WorkspaceMarkers.h"

#include <sys/stat.h>

namespace WorkspaceMarkers {

bool isWorkspace(const std::string &folder)
{
    for (const char *name : {markerName, legacyMarkerName, guideName}) {
        struct stat status {};
        if (stat((folder + '/' + name).c_str(), &status) == 0)
            return true;
    }
    return false;
}

} // namespace WorkspaceMarkers
