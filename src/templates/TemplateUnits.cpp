/*
 * Constructs the units, loading the AI settings from the standard preferences.
 */
#include "TemplateUnits.h"

#include "platform/preferences/AppDefaults.h"

TemplateUnits::TemplateUnits(AppState &state)
    : listing(state, &StateUnits::templates, *this)
    , aiSettings(AppDefaults::standard())
{
}
