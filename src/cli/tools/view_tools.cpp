// The view family: frames, contact sheets, playhead, selection, history and export.
#include "cli/ToolFamilies.h"

QList<Tool> ToolFamilies::viewTools(AppState &)
{
    return {};
}
