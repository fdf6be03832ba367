/*
 * Reaches the settings through the state's template units, which own them.
 */
#include "TemplateServices.h"

#include "TemplateUnits.h"

AISettings &aiSettings(const AppState &state)
{
    return templateUnits(state).aiSettings;
}
