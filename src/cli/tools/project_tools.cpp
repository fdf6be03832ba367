// The project family: the workspace, its media folders and its projects.
#include "cli/ToolFamilies.h"

QList<Tool> ToolFamilies::projectTools(AppState &)
{
    return {};
}
