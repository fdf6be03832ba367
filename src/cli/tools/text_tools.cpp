// The text family: adding and changing texts.
#include "cli/ToolFamilies.h"

QList<Tool> ToolFamilies::textTools(AppState &)
{
    return {};
}
