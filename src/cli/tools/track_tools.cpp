// The track family: adding, changing and removing tracks.
#include "cli/ToolFamilies.h"

QList<Tool> ToolFamilies::trackTools(AppState &)
{
    return {};
}
