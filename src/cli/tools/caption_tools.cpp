// The caption family: transcripts and caption bars.
#include "cli/ToolFamilies.h"

QList<Tool> ToolFamilies::captionTools(AppState &)
{
    return {};
}
