// The template family: the canvas ratio, templates and reel cloning.
#include "cli/ToolFamilies.h"

QList<Tool> ToolFamilies::templateTools(AppState &)
{
    return {};
}
