// The clip family: media import and the clip edits.
#include "cli/ToolFamilies.h"

QList<Tool> ToolFamilies::clipTools(AppState &)
{
    return {};
}
