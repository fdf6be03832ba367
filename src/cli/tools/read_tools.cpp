// The read family: status, timeline, media, probe, favorites and guide.
#include "cli/ToolFamilies.h"

QList<Tool> ToolFamilies::readTools(AppState &)
{
    return {};
}
